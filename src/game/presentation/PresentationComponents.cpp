#include "game/presentation/PresentationComponents.h"

#include "engine/scene/ComponentType.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/Vibrations.h"

namespace hop {

void RegisterPresentationComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<AudioManager>();
    registry.Register<Vibrations>();
    registry.Register<UIManager>();
}

}  // namespace hop
