#pragma once

#include <string>

namespace hop {

class Runtime;

/// Gives the page's tests window.hopDebug.state(): the frame, game time, whether the level has
/// started and ended, the stack counter, the labels and buttons on screen (buttons as fractions
/// of the canvas), and how many of the army's units and the top block the camera shows, read
/// from runtime's scene and view.
void InstallWebDebugHook(const Runtime& runtime);

/// With `?hash-frames=N` in the page's address, plays the scene of sceneText headless first, as
/// `hopstack sim --memory-store --seed 3 --bot 1 --frames N --hash` does, and leaves each frame's
/// state hash in window.hopHeadlessHashes ("FRAME HASH" strings), so the page's tests can hold
/// the web build's arithmetic against the desktop's. Does nothing without it.
void RunHeadlessHashesIfAsked(const std::string& sceneText);

}  // namespace hop
