/*
 * Chooses the level to play from the stored counter and paints the units, stacked blocks and
 * ground from its material lists. CreateLevel switches on one entry of levels; the Set methods are
 * called later with a material count that serves as a plain index into a list. They share Entry,
 * which turns an index outside the list into null, and a null material leaves the renderer's
 * present one in place.
 */
#include "game/flow/LevelCreator.h"

#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/StoreKeys.h"

namespace hop {

namespace {

// Index into playerMats for units of type 0. With fewer than four entries in the list, those units
// keep the material they have.
constexpr int32_t kPlainPlayerMaterial = 3;
constexpr const char* kStickFigureBody = "Stickman_04";

const Material* Entry(const std::vector<Material>& list, int32_t index) {
    // The sign is tested before the cast, since -1 as a size_t would become a huge number. The
    // returned pointer goes into the vector, so it holds only while the list is not resized.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

void Paint(MeshRenderer* renderer, const Material* material) {
    if (renderer && material) {
        renderer->material = *material;
    }
}

/// A stick figure is painted on its body child, a plain unit on its own object.
void PaintUnit(SceneObject* unit, int32_t ballTypeIndex, const Material* material) {
    if (!unit || !material) {
        return;
    }
    if (ballTypeIndex != 0) {
        SceneObject* body = unit->FindChild(kStickFigureBody);
        SkinnedMeshRenderer* renderer = body ? body->GetComponent<SkinnedMeshRenderer>() : nullptr;
        // A stick figure without the named body child, or without a skinned renderer on it, is
        // left unpainted.
        if (renderer) {
            renderer->material = *material;
        }
    } else {
        Paint(unit->GetComponent<MeshRenderer>(), material);
    }
}

}  // namespace

void LevelCreator::Reflect(FieldVisitor& v) {
    v.Visit("playerMats", playerMats);
    v.Visit("enemyMats", enemyMats);
    v.Visit("stackMats", stackMats);
    v.Visit("levels", levels);
}

bool LevelCreator::Validate(std::string& error) const {
    if (levels.empty()) {
        error = "LevelCreator.levels is empty: there is no level to play";
        return false;
    }
    return true;
}

// The stored counter starts at 1, so 3 plays levels[2]; 0, like 1, plays the first level. With
// five levels, a stored 6 gives index 5, which is out of range, so the first level is played and
// the counter is rewritten to 1.
void LevelCreator::CreateLevel() {
    // An empty list has to stop here, because the fallback to index 0 below would read past its
    // end.
    if (levels.empty()) {
        return;
    }
    KeyValueStore& store = *Engine().store;
    int64_t stored = store.GetInt(kLevelCountKey);
    int64_t index = stored == 0 ? 0 : stored - 1;
    // A store written by a build with more (or fewer) levels must still play a level, and the
    // counter then says so, so that a win goes on to the second level.
    if (index < 0 || index >= static_cast<int64_t>(levels.size())) {
        index = 0;
        store.SetInt(kLevelCountKey, 1);
    }
    if (SceneObject* level = levels[static_cast<size_t>(index)].Get()) {
        level->SetActive(true);
    }
}

void LevelCreator::SetStackMaterial(int32_t materialCount, SceneObject* stack) {
    if (stack) {
        MeshRenderer* renderer = stack->GetComponent<MeshRenderer>();
        Paint(renderer, Entry(stackMats, materialCount));
        // The role is set even when the index has no material, so the block still counts as
        // stacked for the renderer.
        if (renderer) {
            renderer->SetRole(SurfaceRole::Stacked);
        }
    }
}

void LevelCreator::SetLevelMaterialsOfPlayer(int32_t materialCount,
                                             const std::vector<Ref<Ball>>& balls) {
    for (const Ref<Ball>& ref : balls) {
        if (Ball* unit = ref.Get()) {
            // Only stick figures follow the material count; with a count of 5 they take entry 5,
            // while a type 0 unit keeps to the fixed entry.
            int32_t entry = unit->ballTypeIndex != 0 ? materialCount : kPlainPlayerMaterial;
            PaintUnit(unit->ball.Get(), unit->ballTypeIndex, Entry(playerMats, entry));
        }
    }
}

void LevelCreator::SetLevelMaterialsOfEnemy(int32_t materialCount,
                                            const std::vector<Ref<Enemy>>& enemies) {
    for (const Ref<Enemy>& ref : enemies) {
        if (Enemy* unit = ref.Get()) {
            // Unlike the player's side, both kinds of enemy unit take the entry at the material
            // count; the type only decides which renderer is painted.
            PaintUnit(unit->enemy.Get(), unit->ballTypeIndex, Entry(enemyMats, materialCount));
        }
    }
}

void LevelCreator::SetGroundMaterial(int32_t materialCount, SceneObject* endPlatform) {
    if (!endPlatform) {
        return;
    }
    const Material* material = Entry(stackMats, materialCount);
    // One material for both; the renderer tells the slab from the ground below by their roles.
    const std::pair<const char*, SurfaceRole> parts[] = {{"BattleField", SurfaceRole::Field},
                                                         {"Ground", SurfaceRole::Ground}};
    // Each part is handled on its own, so a platform lacking one child still gets the other
    // painted and given its role.
    for (const auto& [child, role] : parts) {
        SceneObject* part = endPlatform->FindChild(child);
        if (MeshRenderer* renderer = part ? part->GetComponent<MeshRenderer>() : nullptr) {
            Paint(renderer, material);
            renderer->SetRole(role);
        }
    }
}

}  // namespace hop
