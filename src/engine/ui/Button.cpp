#include "engine/ui/Button.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

Button* ActiveButton(const Scene& scene, ComponentId id) {
    auto* button = static_cast<Button*>(scene.Get(id));
    return button && button->Object().ActiveInHierarchy() ? button : nullptr;
}

/// The first active button that point lies inside, or nullptr.
Button* ButtonAt(const Scene& scene, const std::vector<ComponentId>& buttons, ScreenPoint point,
                 ScreenPoint screenSize) {
    for (ComponentId id : buttons) {
        Button* button = ActiveButton(scene, id);
        if (button && button->Contains(point, screenSize)) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

void Button::Reflect(FieldVisitor& v) {
    v.Visit("target", target);
    v.Visit("operation", operation);
    v.Visit("x", x);
    v.Visit("y", y);
    v.Visit("width", width);
    v.Visit("height", height);
}

bool Button::Contains(ScreenPoint point, ScreenPoint screenSize) const {
    if (width <= 0.0f || height <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return false;
    }
    float u = point.x / screenSize.x;
    float v = point.y / screenSize.y;
    return u >= x && u <= x + width && v >= y && v <= y + height;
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
    const std::vector<ComponentId>& buttons = scene->ComponentsOfType(TypeIdOf<Button>());
    // Before any click runs: the press belongs to the button the player saw under it.
    if (input->PointerWentDown() &&
        ButtonAt(*scene, buttons, input->PressPosition(), input->ScreenSize())) {
        input->ClaimPressForButton();
    }
    for (const std::string& clicked : input->ButtonClicks()) {
        for (ComponentId id : buttons) {
            Button* button = ActiveButton(*scene, id);
            if (button && button->operation == clicked) {
                button->Click();
                break;
            }
        }
    }
    if (!input->PointerWentUp()) {
        return;
    }
    if (Button* button = ButtonAt(*scene, buttons, input->PointerPosition(), input->ScreenSize())) {
        button->Click();
    }
}

}  // namespace hop
