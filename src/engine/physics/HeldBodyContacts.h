#pragma once

#include <btBulletDynamicsCommon.h>

namespace hop {

/// Bullet's near callback, less the pairs of a body held at its height and upright (position Y
/// and tilt frozen) with a static it stands on. The contact there faces up, where the body can
/// neither move nor turn, so all it gives is friction from the step's gravity, which the held
/// body does without; finding and solving it would cost a crowded battle a contact under every
/// unit.
void SkipHeldBodiesOnStatics(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

}  // namespace hop
