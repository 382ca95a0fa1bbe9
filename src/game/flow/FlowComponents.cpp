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
    // What each copies while playing, so a copy that holds its own copier is refused at load.
    registry.Register<GameManager>({"confettiEffectPrefab"});
    registry.Register<PlayerController>({"ballPrefab", "currentBlock"});
    registry.Register<LevelController>();
    registry.Register<LevelCreator>();
    registry.Register<Score>();
}

}  // namespace hop
