#pragma once

namespace hop {

class Runtime;

/// Gives the page's tests window.hopDebug.state(): the frame, game time, whether the level has
/// started and ended, the stack counter, the labels and buttons on screen (buttons as fractions
/// of the canvas), and how many of the army's units and the top block the camera shows, read
/// from runtime's scene and view.
void InstallWebDebugHook(const Runtime& runtime);

}  // namespace hop
