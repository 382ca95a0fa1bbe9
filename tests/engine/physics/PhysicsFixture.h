#pragma once

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {

/// A scene and a fresh physics world wired into Engine(), with builders for the usual pieces.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr Vec3 kUnitSize{0.5f, 1.0f, 0.5f};

    PhysicsTest() {
        Engine().scene = &scene;
        Engine().physics = &physics;
    }
    ~PhysicsTest() override {
        Engine().physics = nullptr;
        Engine().scene = nullptr;
    }

    /// A static box of size at position.
    SceneObject* Block(Vec3 position, Vec3 size, SceneObject* parent = nullptr) {
        SceneObject* block = scene.CreateObject("Block", parent);
        block->SetPosition(position);
        block->AddComponent<BoxCollider>()->SetSize(size);
        return block;
    }
    /// A wide static ground whose top is at y = 0.
    SceneObject* Ground() { return Block({0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}); }
    /// A unit: a 0.5 × 1 × 0.5 box of mass 1 with its centre at position.
    SceneObject* Unit(Vec3 position, SceneObject* parent = nullptr) {
        SceneObject* unit = Block(position, kUnitSize, parent);
        unit->SetName("Unit");
        unit->AddComponent<RigidBody>();
        return unit;
    }
    /// One frame in the engine's order: physics steps, then removals take effect.
    void Frame(double frameTime = kFrame) {
        physics.Simulate(frameTime);
        scene.FlushDestroyed();
    }
    void RunSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            Frame();
        }
    }

    Scene scene;
    PhysicsWorld physics;
};

}  // namespace hop
