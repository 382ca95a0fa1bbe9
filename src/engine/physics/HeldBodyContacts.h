#pragma once

#include <btBulletDynamicsCommon.h>

namespace hop {

/// Bullet's near callback, less the pairs of a body held at its height and upright (position Y
/// and tilt frozen) with a static it stands on. The contact there faces up, where the body can
/// neither move nor turn: its impulse is zero, and with it the friction it allows, so finding and
/// solving it changes nothing and costs a crowded battle a contact under every unit.
void SkipHeldBodiesOnStatics(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

}  // namespace hop
