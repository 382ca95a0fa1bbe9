#pragma once

namespace hop {

/// Gives the page's tests window.hopDebug.state(): the frame, game time, whether the level has
/// started and ended, the stack counter, and the labels and buttons on screen (buttons as
/// fractions of the canvas), read from the running scene.
void InstallWebDebugHook();

}  // namespace hop
