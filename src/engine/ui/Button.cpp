#include "engine/ui/Button.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiLayers.h"

namespace hop {

namespace {

Button* ActiveButton(const Scene& scene, ComponentId id) {
    auto* button = static_cast<Button*>(scene.Get(id));
    return button && button->Object().ActiveInHierarchy() ? button : nullptr;
}

/// Whether nothing drawn over button takes a press at its centre, so the player could reach
/// it; a button with no size (script-only) is always reachable.
bool Reachable(const Scene& scene, Button& button, ScreenPoint screenSize) {
    if (button.width <= 0.0f || button.height <= 0.0f) {
        return true;
    }
    ScreenPoint centre{(button.x + button.width / 2.0f) * screenSize.x,
                       (button.y + button.height / 2.0f) * screenSize.y};
    Button* topmost = nullptr;
    UiLayers::TopmostAt(scene, centre, screenSize, topmost);
    return topmost == &button;
}

}  // namespace

void Button::Reflect(FieldVisitor& v) {
    v.Visit("target", target);
    v.Visit("operation", operation);
    v.Visit("x", x);
    v.Visit("y", y);
    v.Visit("width", width);
    v.Visit("height", height);
    v.Visit("color", color);
}

bool Button::Contains(ScreenPoint point, ScreenPoint screenSize) const {
    return RectContains(x, y, width, height, point, screenSize);
}

void Button::Click() {
    SceneObject* object = target.Get();
    if (!object) {
        return;
    }
    for (const auto& component : object->Components()) {
        if (component->Invoke(operation)) {
            return;
        }
    }
}

void DispatchButtonClicks() {
    Scene* scene = Engine().scene;
    Input* input = Engine().input;
    if (!scene || !input) {
        return;
    }
    Button* under = nullptr;
    // Before any click runs: the press belongs to what the player saw on top under it.
    if (input->PointerWentDown() &&
        UiLayers::TopmostAt(*scene, input->PressPosition(), input->ScreenSize(), under)) {
        input->ClaimPress();
        if (under) {
            under->held = true;
        }
    }
    const std::vector<ComponentId>& buttons = scene->ComponentsOfType(TypeIdOf<Button>());
    if (input->PointerWentUp()) {
        for (ComponentId id : buttons) {
            if (auto* button = static_cast<Button*>(scene->Get(id))) {
                button->held = false;
            }
        }
    }
    for (const std::string& clicked : input->ButtonClicks()) {
        for (ComponentId id : buttons) {
            Button* button = ActiveButton(*scene, id);
            if (button && button->operation == clicked) {
                if (Reachable(*scene, *button, input->ScreenSize())) {
                    button->Click();
                }
                break;
            }
        }
    }
    if (input->PointerWentUp() &&
        UiLayers::TopmostAt(*scene, input->PointerPosition(), input->ScreenSize(), under) &&
        under) {
        under->Click();
    }
}

}  // namespace hop
