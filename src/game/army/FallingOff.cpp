/*
 * Turns a standing unit into a loose body. It is marked dead, its box collider is exchanged for a
 * sphere, and it is pushed along its own forward direction.
 */
#include "game/army/FallingOff.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/battle/AnimatorParameters.h"

namespace hop {

namespace {

constexpr float kFallForce = 250.0f;
constexpr Vec3 kForward{0, 0, 1};

}  // namespace

void FallOff(Fighter& unit, SceneObject& self, const SceneObject* ballsParent) {
    unit.SetFinalPose(kDeadParameter);
    unit.isDead = true;
    self.OwnerScene().Destroy(self.GetComponent<BoxCollider>());
    self.AddComponent<SphereCollider>();
    if (RigidBody* body = unit.rb.Get()) {
        // Constraints are cleared before the push so that none holds the body back.
        body->SetConstraints(0);
        body->AddForce(self.Rotation().Rotate(kForward) * kFallForce, ForceMode::Force);
    }
    if (ballsParent) {
        self.SetParent(ballsParent->Parent(), true);
    }
}

}  // namespace hop
