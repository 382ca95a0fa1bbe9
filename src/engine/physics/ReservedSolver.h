#pragma once

#include <btBulletDynamicsCommon.h>

namespace hop {

/// Bullet's sequential impulse solver with its per-step lists sized up front, so a fresh world
/// does not grow them step after step as a battle's contacts climb to their peak.
class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    /// Makes room for bodies moving bodies and contacts contact points in one step.
    void Reserve(int bodies, int contacts);
};

}  // namespace hop
