#include "game/army/ArmyComponents.h"

#include "engine/scene/ComponentType.h"
#include "game/army/BallManager.h"
#include "game/stacking/AIController.h"

namespace hop {

void RegisterArmyComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<BallManager>();
    // The rival copies its unit prefab into its army and its block on every tap.
    registry.Register<AIController>({"enemyPrefab", "currentBlock"});
}

}  // namespace hop
