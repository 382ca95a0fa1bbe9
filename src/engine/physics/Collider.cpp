#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace hop {

void Collider::OnDestroy() {
    if (PhysicsWorld* physics = Engine().physics) {
        physics->Release(physicsSlot_, Id());
    }
}

}  // namespace hop
