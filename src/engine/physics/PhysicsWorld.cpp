#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

// Frame times summed in floating point land a hair short of a whole step (six frames of 1/60 s
// are 0.1 s give or take an ulp); this much short still counts as due.
constexpr double kStepSlack = 1e-9;

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    if (Engine().physics == this) {
        Engine().physics = nullptr;
    }
}

int PhysicsWorld::Simulate(double frameTime) {
    accumulator_ += frameTime;
    int steps = 0;
    while (accumulator_ + kStepSlack >= kFixedStep && steps < kMaxStepsPerFrame) {
        StepOnce();
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (accumulator_ + kStepSlack >= kFixedStep) {
        accumulator_ = std::fmod(accumulator_, kFixedStep);
    }
    return steps;
}

void PhysicsWorld::StepOnce() {
    const Scene* scene = Engine().scene;
    if (!bullet_) {
        // Made at the first step, once the load has built the scene (and, at 60 frames a second,
        // run its first Start, which lays out the armies): its moving bodies size the pools.
        bullet_ = std::make_unique<BulletWorld>(
            scene ? scene->ComponentsOfType(TypeIdOf<RigidBody>()).size() : 0);
    }
    if (scene) {
        bullet_->SyncBeforeStep(*scene);
    }
    bullet_->Step(static_cast<btScalar>(kFixedStep));
    if (scene) {
        bullet_->WriteBack();
    }
    ++stepCount_;
}

void PhysicsWorld::Release(SlotId slot, ComponentId owner) {
    if (bullet_) {
        bullet_->Release(slot, owner);
    }
}

}  // namespace hop
