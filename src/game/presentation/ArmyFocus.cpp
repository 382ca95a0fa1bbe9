/*
 * Averages the positions of the units that still have an object and moves its own object there
 * every frame.
 */
#include "game/presentation/ArmyFocus.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/army/BallManager.h"

namespace hop {

void ArmyFocus::Update() {
    const BallManager* army = Engine().scene->FindObjectOfType<BallManager>();
    if (!army) {
        return;
    }
    Vec3 sum;
    int count = 0;
    for (const Ref<Ball>& ref : army->balls) {
        const Ball* unit = ref.Get();
        const SceneObject* body = unit ? unit->ball.Get() : nullptr;
        if (body) {
            sum += body->Position();
            ++count;
        }
    }
    // With no unit counted the division would be by zero, so the last position stands.
    if (count > 0) {
        Object().SetPosition(sum / static_cast<float>(count));
    }
}

}  // namespace hop
