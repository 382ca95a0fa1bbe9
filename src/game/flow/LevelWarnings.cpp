// The load warnings of a level: values the game plays as they stand (a target below 1 is never
// reached, a block of speed 0 stays still, an unknown layout moves no block) but that leave the
// level without an end, so a designer hears of them at load.
#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

/// More taps than a tower is ever built with: at one tap a second, over a quarter of an hour.
constexpr int32_t kMostTapsMeant = 1000;

/// The first component of class T at or below root, in tree order.
template <class T>
const T* FindBelow(const SceneObject& root) {
    std::vector<const SceneObject*> open = {&root};
    while (!open.empty()) {
        const SceneObject* object = open.back();
        open.pop_back();
        if (const T* found = object->GetComponent<T>()) {
            return found;
        }
        for (size_t i = object->ChildCount(); i-- > 0;) {
            open.push_back(object->Child(i));
        }
    }
    return nullptr;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

/// The warnings for one stacker's tower: its layout and its sliding speed.
void WarnAboutTower(const std::string& level, const char* type, const TowerState& tower,
                    std::vector<std::string>& warnings) {
    const std::string field = level + ": " + type + ".";
    if (tower.stackingDirectionIndex != 0 && tower.stackingDirectionIndex != 1) {
        warnings.push_back(field + "stackingDirectionIndex " +
                           std::to_string(tower.stackingDirectionIndex) +
                           " is neither 0 (rising) nor 1 (straight), so no block moves");
    }
    if (!(tower.blockMovementSpeed > 0.0f)) {
        warnings.push_back(field + "blockMovementSpeed " + Number(tower.blockMovementSpeed) +
                           " is not above 0, so the block stays still");
    }
}

}  // namespace

void LevelController::Warn(std::vector<std::string>& warnings) const {
    const std::string level = "level " + Object().Path();
    if (targetStackBlockCount < 1) {
        warnings.push_back(level + ": LevelController.targetStackBlockCount " +
                           std::to_string(targetStackBlockCount) +
                           " is below 1, so no tap completes the tower");
    } else if (targetStackBlockCount > kMostTapsMeant) {
        warnings.push_back(level + ": LevelController.targetStackBlockCount " +
                           std::to_string(targetStackBlockCount) + " is over " +
                           std::to_string(kMostTapsMeant) +
                           " taps, more than a level is ever played for");
    }
    if (const PlayerController* player = FindBelow<PlayerController>(Object())) {
        WarnAboutTower(level, PlayerController::kTypeName, *player, warnings);
    }
    if (const AIController* rival = isAIExist ? FindBelow<AIController>(Object()) : nullptr) {
        WarnAboutTower(level, AIController::kTypeName, *rival, warnings);
    }
}

}  // namespace hop
