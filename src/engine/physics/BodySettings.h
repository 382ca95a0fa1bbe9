#pragma once

#include <cstdint>

class btRigidBody;

namespace hop {

/// Gives body a mass with the inertia of its current shape, the kinematic flag and gravity on or
/// off. Call while the body is out of the world.
void SetBodyMass(btRigidBody& body, float mass, bool useGravity, bool isKinematic);
/// Freezes the axes of a RigidBody constraint mask and drops any speed the body had along them.
void SetBodyConstraints(btRigidBody& body, int32_t mask);

}  // namespace hop
