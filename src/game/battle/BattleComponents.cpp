#include "game/battle/BattleComponents.h"

#include "engine/scene/ComponentType.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"

namespace hop {

void RegisterBattleComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<Ball>();
    registry.Register<Enemy>();
}

}  // namespace hop
