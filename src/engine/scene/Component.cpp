/*
 * Ties a component to the routine scheduler, with its id's key as the owner, so StopAllRoutines
 * can end what StartRoutine began.
 */
#include "engine/scene/Component.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace hop {

void Component::StartRoutine(Routine routine) {
    RoutineScheduler* routines = Engine().routines;
    if (!routines || !object_->ActiveInHierarchy()) {
        return;
    }
    // Set first, because Start runs the routine's first step before it returns.
    startedRoutines_ = true;
    routines->Start(id_.Key(), std::move(routine), Engine().clock.time);
}

void Component::StopAllRoutines() {
    if (RoutineScheduler* routines = Engine().routines) {
        routines->StopOwner(id_.Key());
    }
}

}  // namespace hop
