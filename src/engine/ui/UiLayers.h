#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace hop {

class Button;
class Component;
class Scene;

/// One active element of the on-screen layer and its place in the drawing order.
struct UiElement {
    /// The Panel, Button or Text.
    Component* component = nullptr;
    /// Larger is drawn later, on top.
    uint64_t order = 0;
};

/// The on-screen layer's one stacking rule, which drawing and presses share: elements are drawn
/// in the creation order of their objects (a screen's children over the screen, a later screen
/// over an earlier one), and on one object in the order of its components. A press belongs to
/// the topmost active button or press-catching panel under it.
class UiLayers {
public:
    /// Fills out with the active panels, buttons and labels of scene, bottom first. out keeps its
    /// storage from frame to frame.
    static void Collect(const Scene& scene, std::vector<UiElement>& out);
    /// Whether a press at point (pixels, on a screen of screenSize) is the UI's: it lands on an
    /// active button or press-catching panel. button gets the button it belongs to, or nullptr
    /// when a panel on top takes it.
    static bool TopmostAt(const Scene& scene, ScreenPoint point, ScreenPoint screenSize,
                          Button*& button);
    /// The drawing order of a component: its object's creation order, then its place there.
    static uint64_t OrderOf(const Component& component);
};

}  // namespace hop
