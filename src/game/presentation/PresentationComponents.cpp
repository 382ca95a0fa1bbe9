#include "game/presentation/PresentationComponents.h"

#include "engine/scene/ComponentType.h"
#include "game/presentation/ArmyCountBadges.h"
#include "game/presentation/ArmyFocus.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/FallenBodies.h"
#include "game/presentation/OptionsManager.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/VersionLabel.h"
#include "game/presentation/Vibrations.h"
#include "game/presentation/ZombieLocator.h"

namespace hop {

void RegisterPresentationComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<ArmyFocus>();
    registry.Register<ArmyCountBadges>();
    registry.Register<FallenBodies>();
    registry.Register<AudioManager>();
    registry.Register<Vibrations>();
    registry.Register<UIManager>();
    registry.Register<OptionsManager>();
    registry.Register<CameraManager>();
    registry.Register<ZombieLocator>();
    registry.Register<VersionLabel>();
}

}  // namespace hop
