#include "game/presentation/FallenBodies.h"

#include "engine/render/LyingFigures.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/army/BallManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"

namespace hop {

namespace {

Vec3 Abs(Vec3 v) {
    return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y, v.z < 0 ? -v.z : v.z};
}

}  // namespace

template <class Unit>
void FallenBodies::LayDown(const PooledVector<Ref<Unit>>& watched, LyingFigures& lying) {
    for (const Ref<Unit>& ref : watched) {
        const Unit* unit = ref.Get();
        const SceneObject* self = unit ? unit->OwnObject() : nullptr;
        // A unit that fell off is still falling; one that died in the fight is switched off.
        if (!self || !unit->isDead || self->ActiveInHierarchy()) {
            continue;
        }
        for (const SceneObject* body : self->Children()) {
            if (const auto* figure = body->GetComponent<SkinnedMeshRenderer>()) {
                lying.Add({body->Position(), body->Rotation(), Abs(body->LossyScale()),
                           figure->material.color, figure->helmet});
            }
        }
    }
}

void FallenBodies::Awake() {
    watchedBalls_.reserve(static_cast<size_t>(LevelController::kMaxUnitsPerSide));
    watchedEnemies_.reserve(static_cast<size_t>(LevelController::kMaxUnitsPerSide));
}

void FallenBodies::Update() {
    LyingFigures* lying = Object().GetComponent<LyingFigures>();
    const PlayerController* player = Engine().scene->FindObjectOfType<PlayerController>();
    if (!lying || !player) {
        return;
    }
    LayDown(watchedBalls_, *lying);
    LayDown(watchedEnemies_, *lying);
    watchedBalls_.clear();
    watchedEnemies_.clear();
    if (const BallManager* army = player->ballManager.Get()) {
        watchedBalls_.assign(army->balls.begin(), army->balls.end());
    }
    if (const LevelController* level = player->levelController.Get()) {
        watchedEnemies_.assign(level->enemies.begin(), level->enemies.end());
    }
}

}  // namespace hop
