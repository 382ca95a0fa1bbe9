#include "game/Registration.h"

#include "engine/EngineComponents.h"
#include "engine/scene/ComponentType.h"
#include "game/army/BallManager.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/Score.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/Vibrations.h"

namespace hop {

void RegisterAllComponents() {
    RegisterEngineComponents();
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<GameManager>();
    registry.Register<PlayerController>();
    registry.Register<LevelController>();
    registry.Register<LevelCreator>();
    registry.Register<Score>();
    registry.Register<BallManager>();
    registry.Register<Ball>();
    registry.Register<Enemy>();
    registry.Register<AudioManager>();
    registry.Register<Vibrations>();
    registry.Register<UIManager>();
}

}  // namespace hop
