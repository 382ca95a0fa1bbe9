#pragma once

namespace hop {

/// The button operations code clicks on the player's behalf (the bot, the headless run), as
/// the scene's buttons name them.
inline constexpr const char* kStartGameOperation = "StartGame";
inline constexpr const char* kOpenAgainOperation = "OpenAgain";

}  // namespace hop
