#pragma once

#include "engine/input/Input.h"

namespace hop {

/// Whether point (pixels, on a screen of screenSize) lies inside the box whose left, top, width
/// and height are fractions of the screen; an empty box or screen holds nothing.
inline bool RectContains(float x, float y, float width, float height, ScreenPoint point,
                         ScreenPoint screenSize) {
    if (width <= 0.0f || height <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return false;
    }
    float u = point.x / screenSize.x;
    float v = point.y / screenSize.y;
    return u >= x && u <= x + width && v >= y && v <= y + height;
}

}  // namespace hop
