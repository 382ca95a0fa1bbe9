#include "game/flow/FlowComponents.h"

#include "engine/scene/ComponentType.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/Score.h"

namespace hop {

void RegisterFlowComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<GameManager>();
    registry.Register<PlayerController>();
    registry.Register<LevelController>();
    registry.Register<LevelCreator>();
    registry.Register<Score>();
}

}  // namespace hop
