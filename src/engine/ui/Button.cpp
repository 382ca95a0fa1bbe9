#include "engine/ui/Button.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {

void Button::Reflect(FieldVisitor& v) {
    v.Visit("target", target);
    v.Visit("operation", operation);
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
    for (const std::string& clicked : input->ButtonClicks()) {
        for (ComponentId id : scene->ComponentsOfType(TypeIdOf<Button>())) {
            auto* button = static_cast<Button*>(scene->Get(id));
            if (button && button->operation == clicked && button->Object().ActiveInHierarchy()) {
                button->Click();
                break;
            }
        }
    }
}

}  // namespace hop
