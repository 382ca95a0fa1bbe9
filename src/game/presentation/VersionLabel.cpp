#include "game/presentation/VersionLabel.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace hop {

void VersionLabel::Awake() {
    Text* label = GetComponent<Text>();
    std::string_view version = Engine().buildVersion;
    if (!label || version.empty()) {
        return;
    }
    label->Show(label->text + " " + std::string(version));
}

}  // namespace hop
