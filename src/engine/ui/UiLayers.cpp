/*
 * Turns each element's object and component position into one number, which both the drawing list
 * and the press test compare. Collect sorts active elements by it, lowest first, while TopmostAt
 * keeps the highest one that contains the point. Sharing OrderOf is what makes a press land on
 * what is seen on top.
 */
#include "engine/ui/UiLayers.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace hop {

namespace {

/// Room for the components of one object in the order key.
constexpr uint64_t kComponentSlots = 256;

template <typename T>
void AddActive(const Scene& scene, std::vector<UiElement>& out) {
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<T>())) {
        Component* component = scene.Get(id);
        if (component && component->Object().ActiveInHierarchy()) {
            out.push_back({component, UiLayers::OrderOf(*component)});
        }
    }
}

/// Keeps in best the element of the given type at point that is drawn highest so far.
template <typename T, typename Takes>
void Highest(const Scene& scene, Takes takes, Component*& best, uint64_t& bestOrder) {
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<T>())) {
        auto* element = static_cast<T*>(scene.Get(id));
        if (!element || !element->Object().ActiveInHierarchy() || !takes(*element)) {
            continue;
        }
        uint64_t order = UiLayers::OrderOf(*element);
        // Testing best first lets an element of order 0 win, since bestOrder also starts at 0.
        if (!best || order > bestOrder) {
            best = element;
            bestOrder = order;
        }
    }
}

}  // namespace

// The serial number is scaled by 256 so that it outweighs the place: the second component of
// object 3 gets 3 * 256 + 1 = 769, above the 767 that object 2 can reach at most. Places past 255
// are clamped to keep them out of the next object's range, so those components share one order.
uint64_t UiLayers::OrderOf(const Component& component) {
    const SceneObject& object = component.Object();
    uint64_t place = 0;
    for (const auto& each : object.Components()) {
        if (each.get() == &component) {
            break;
        }
        ++place;
    }
    return object.SerialNumber() * kComponentSlots + std::min(place, kComponentSlots - 1);
}

void UiLayers::Collect(const Scene& scene, std::vector<UiElement>& out) {
    out.clear();
    AddActive<Panel>(scene, out);
    AddActive<Button>(scene, out);
    AddActive<Text>(scene, out);
    std::sort(out.begin(), out.end(),
              [](const UiElement& a, const UiElement& b) { return a.order < b.order; });
}

bool UiLayers::TopmostAt(const Scene& scene, ScreenPoint point, ScreenPoint screenSize,
                         Button*& button) {
    Component* best = nullptr;
    uint64_t bestOrder = 0;
    Highest<Button>(
        scene, [&](const Button& b) { return b.Contains(point, screenSize); }, best, bestOrder);
    // Continues from the button pass with the same best, so a panel replaces the button only if it
    // is drawn above it.
    Highest<Panel>(
        scene, [&](const Panel& p) { return p.catchesPresses && p.Contains(point, screenSize); },
        best, bestOrder);
    button = best && best->TypeId() == TypeIdOf<Button>() ? static_cast<Button*>(best) : nullptr;
    return best != nullptr;
}

}  // namespace hop
