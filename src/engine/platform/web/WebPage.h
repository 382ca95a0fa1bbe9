#pragma once

#include <string>

namespace hop {

/// Why the game cannot go on, for the page to say in its own words beside the one-line error.
enum class PageFailure {
    Scene,     ///< The scene file is missing or broken.
    Graphics,  ///< The browser has no WebGL 2, or its WebGL cannot draw the game.
    Game,      ///< Anything else that stopped the game.
};

/// Puts the page's failure panel, with its retry button, in front of the game with error, and
/// writes error to the console.
void ShowPageFailure(PageFailure failure, const std::string& error);

}  // namespace hop
