#pragma once

namespace hop {

/// Makes RigidBody, BoxCollider and SphereCollider known to the scene file and the copier.
void RegisterPhysicsComponents();

}  // namespace hop
