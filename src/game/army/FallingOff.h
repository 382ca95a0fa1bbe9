#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/Fighter.h"

namespace hop {

/// Knocks one unit off its tower: dead pose, loose sphere body pushed forward, and out of its
/// army's group into the group's parent so it no longer moves with the army.
void FallOff(Fighter& unit, SceneObject& self, const SceneObject* ballsParent);

/// One falling-off pass over an army: every active unit whose object is strictly below
/// thresholdY leaves units. The walk goes on at the next index after a removal, so the unit
/// that moved into the freed slot waits for the next pass.
template <class Unit>
void DropFallenUnits(std::vector<Ref<Unit>>& units, const SceneObject* ballsParent,
                     float thresholdY) {
    for (size_t i = 0; i < units.size(); ++i) {
        Unit* unit = units[i].Get();
        SceneObject* self = unit ? unit->OwnObject() : nullptr;
        if (!self || !self->ActiveInHierarchy() || !(self->Position().y < thresholdY)) {
            continue;
        }
        FallOff(*unit, *self, ballsParent);
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace hop
