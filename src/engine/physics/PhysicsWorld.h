#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/memory/SlotMap.h"
#include "engine/scene/Ids.h"

namespace hop {

class BulletWorld;

/// The rigid-body world of one scene load: runs fixed steps for the RigidBody, BoxCollider and
/// SphereCollider components of Engine().scene. Poses written by code reach the bodies before
/// each step; the bodies' poses are written back to their objects after it.
class PhysicsWorld {
public:
    /// Length of one fixed step in seconds.
    static constexpr double kFixedStep = 0.02;
    /// Most fixed steps one frame runs; time beyond them is dropped so a slow frame cannot
    /// snowball.
    static constexpr int kMaxStepsPerFrame = 8;
    /// Acceleration of gravity along Y.
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    /// Also clears Engine().physics when it points here.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds a frame's time and runs the fixed steps it makes due; returns how many ran.
    int Simulate(double frameTime);
    /// Runs one fixed step now (with the pose sync before it and the write-back after it).
    void StepOnce();
    /// How far the time not yet simulated reaches into the next step (0..1), for drawing
    /// bodies between their last two poses.
    float InterpolationAlpha() const {
        return static_cast<float>(std::clamp(accumulator_ / kFixedStep, 0.0, 1.0));
    }
    /// Fixed steps run since the world was made.
    int64_t StepCount() const { return stepCount_; }

    /// Called by a physics component being removed: drops what the world keeps for it.
    void Release(SlotId slot, ComponentId owner);

private:
    // Made at the first step.
    std::unique_ptr<BulletWorld> bullet_;
    double accumulator_ = 0.0;
    int64_t stepCount_ = 0;
};

}  // namespace hop
