/*
 * Lists the panel's fields for a visitor and leaves the hit test to RectContains, where the edges
 * count as inside and an empty box holds nothing.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/ScreenRect.h"

namespace hop {

void Panel::Reflect(FieldVisitor& v) {
    v.Visit("x", x);
    v.Visit("y", y);
    v.Visit("width", width);
    v.Visit("height", height);
    v.Visit("color", color);
    v.Visit("outline", outline);
    v.Visit("diamond", diamond);
    v.Visit("catchesPresses", catchesPresses);
}

bool Panel::Contains(ScreenPoint point, ScreenPoint screenSize) const {
    return RectContains(x, y, width, height, point, screenSize);
}

}  // namespace hop
