#include "game/army/BallManager.h"

namespace hop {

void BallManager::Reflect(FieldVisitor& v) {
    v.Visit("balls", balls);
}

void BallManager::CreateInitialBalls(const SceneObject*, float, int32_t, int32_t) {}

void BallManager::FallBalls(const SceneObject*, GameManager*, float) {}

void BallManager::JumpBalls(Vec3) {}

}  // namespace hop
