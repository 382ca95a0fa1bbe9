/*
 * Registers component classes by calling one function per group, the engine's before the game's; a
 * new group needs its call added here.
 */
#include "game/Registration.h"

#include "engine/EngineComponents.h"
#include "game/army/ArmyComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/presentation/PresentationComponents.h"

namespace hop {

void RegisterAllComponents() {
    RegisterEngineComponents();
    RegisterFlowComponents();
    RegisterArmyComponents();
    RegisterBattleComponents();
    RegisterPresentationComponents();
}

}  // namespace hop
