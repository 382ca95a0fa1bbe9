#include "game/army/ArmyComponents.h"

#include "engine/scene/ComponentType.h"
#include "game/army/BallManager.h"
#include "game/stacking/AIController.h"

namespace hop {

void RegisterArmyComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<BallManager>();
    registry.Register<AIController>();
}

}  // namespace hop
