#include "game/presentation/VersionLabel.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace hop {

Text* VersionLabel::Label() const {
    // The nearest label before this component, so a screen can carry its title and this small
    // print on one object.
    Text* label = nullptr;
    for (const auto& component : Object().Components()) {
        if (component.get() == this) {
            break;
        }
        if (component->TypeId() == TypeIdOf<Text>()) {
            label = static_cast<Text*>(component.get());
        }
    }
    return label;
}

void VersionLabel::Awake() {
    Text* label = Label();
    std::string_view version = Engine().buildVersion;
    if (!label || version.empty()) {
        return;
    }
    label->Show(label->text + " " + std::string(version));
}

}  // namespace hop
