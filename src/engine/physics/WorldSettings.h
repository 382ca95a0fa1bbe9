#pragma once

#include <btBulletDynamicsCommon.h>

namespace hop {

/// Sets up a Bullet world the way the game steps it: how overlaps are pushed apart, how many
/// solver passes a step takes, and which pairs are worth a look. The engine's world and the
/// physics benchmark's raw one share it, so both step the same physics.
void ApplyWorldSettings(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher);

}  // namespace hop
