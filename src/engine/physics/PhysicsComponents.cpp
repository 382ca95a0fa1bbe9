#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentType.h"

namespace hop {

void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<RigidBody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
}

}  // namespace hop
