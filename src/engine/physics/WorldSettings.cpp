#include "engine/physics/WorldSettings.h"

#include "engine/physics/HeldBodyContacts.h"

namespace hop {

namespace {

// Solver passes per step. Bullet's default of 10 made the solver the biggest part of a crowded
// battle's step; starting each step from the last one's impulses, 4 keep the crush and the
// tower firm.
constexpr int kSolverIterations = 4;

}  // namespace

void ApplyWorldSettings(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher) {
    btContactSolverInfo& solver = world.getSolverInfo();
    // Every overlap is pushed apart by position alone. Bullet's default folds a shallow one into
    // the contact's impulse, which friction scales with: a unit held at a frozen height a little
    // sunk into the ground can never be pushed out, so that impulse grows and pins it in place.
    solver.m_splitImpulsePenetrationThreshold = 0.0f;
    solver.m_numIterations = kSolverIterations;
    dispatcher.setNearCallback(SkipHeldBodiesOnStatics);
}

}  // namespace hop
