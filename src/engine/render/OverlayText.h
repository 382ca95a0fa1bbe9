#pragma once

#include <string_view>

#include "common/Color.h"

namespace hop {

/// One line of text over the picture, placed in shares of the screen.
struct OverlayText {
    std::string_view text;
    /// Centre of the line across and down, each 0 to 1 of the screen.
    float centreX = 0.5f;
    float centreY = 0.5f;
    /// Letter height as a share of the screen's height.
    float height = 0.05f;
    Color color;
};

}  // namespace hop
