#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace hop {
namespace {

struct StepCase {
    double frameTime;
    int frames;
    int64_t steps;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.frames << " frames of " << c.frameTime << " s";
}

class StepCountTest : public PhysicsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepCountTest, RunsFixedStepsAsAccumulatedTimeNeedsAtMostEightPerFrame) {
    const StepCase& c = GetParam();
    for (int frame = 0; frame < c.frames; ++frame) {
        EXPECT_LE(physics.Simulate(c.frameTime), PhysicsWorld::kMaxStepsPerFrame);
    }
    EXPECT_EQ(physics.StepCount(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StepCountTest,
                         ::testing::Values(StepCase{1.0 / 60.0, 60, 50},  // a second of frames
                                           StepCase{0.02, 10, 10}, StepCase{0.01, 3, 1},
                                           StepCase{1.0 / 3.0, 1, 8},  // a clamped slow frame
                                           StepCase{1.0 / 3.0, 3, 24}));

/// Builds a small busy scene, plays 240 frames of scripted pokes, returns every pose.
std::vector<float> ScriptedRun() {
    Scene scene;
    PhysicsWorld physics;
    Engine().scene = &scene;
    Engine().physics = &physics;
    SceneObject* ground = scene.CreateObject("Ground");
    ground->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({30.0f, 1.0f, 30.0f});
    SceneObject* slider = scene.CreateObject("Slider");
    slider->AddComponent<BoxCollider>()->SetSize({3.0f, 0.5f, 3.0f});
    std::vector<RigidBody*> bodies;
    for (int k = 0; k < 12; ++k) {
        SceneObject* unit = scene.CreateObject("Unit");
        unit->SetPosition({0.3f * static_cast<float>(k % 3), 1.0f + 1.1f * static_cast<float>(k),
                           0.2f * static_cast<float>(k % 2)});
        unit->SetEulerAngles({5.0f * static_cast<float>(k), 0.0f, 0.0f});
        if (k % 4 == 3) {
            unit->AddComponent<SphereCollider>();
        } else {
            unit->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
        }
        bodies.push_back(unit->AddComponent<RigidBody>());
    }
    bodies[2]->SetConstraints(84);
    for (int frame = 0; frame < 240; ++frame) {
        slider->SetPosition({-6.0f + 0.05f * static_cast<float>(frame), 0.25f, 3.0f});
        bodies[1]->SetVelocity({1.0f, bodies[1]->Velocity().y, 0.0f});
        if (frame == 30) {
            bodies[4]->AddForce({200.0f, 300.0f, 0.0f});
        }
        if (frame == 60) {
            scene.Destroy(bodies[5]->GetComponent<BoxCollider>());
            bodies[5]->Object().AddComponent<SphereCollider>();
        }
        if (frame == 90) {
            scene.Destroy(bodies[7]);
        }
        physics.Simulate(1.0 / 60.0);
        scene.FlushDestroyed();
    }
    std::vector<float> poses;
    for (ObjectId id : scene.ObjectsInCreationOrder()) {
        const SceneObject* object = scene.Get(id);
        Vec3 p = object->Position();
        Quat q = object->Rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    Engine().physics = nullptr;
    Engine().scene = nullptr;
    return poses;
}

TEST(PhysicsDeterminismTest, ScriptedRunRepeatedGivesSamePosesBitForBit) {
    std::vector<float> first = ScriptedRun();
    std::vector<float> second = ScriptedRun();
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k) {
        ASSERT_EQ(first[k], second[k]) << "value " << k;
    }
    // The run did something: the top unit started 13 units up and has fallen.
    EXPECT_LT(first[7 * 13 + 1], 5.0f);
}

TEST_F(PhysicsTest, CopiedUnitKeepsItsSettingsAndGetsABodyOfItsOwn) {
    RegisterPhysicsComponents();
    Ground();
    SceneObject* unit = Block({0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    RigidBody* body = unit->AddComponent<RigidBody>();
    body->SetMass(3.0f);
    body->SetConstraints(RigidBody::kFreezeRotationX | RigidBody::kFreezeRotationZ);
    body->SetVelocity({0.0f, -1.0f, 0.0f});

    SceneObject* copy = scene.Copy(*unit, {5.0f, 4.0f, 0.0f}, Quat::Identity());
    auto* copied = copy->GetComponent<RigidBody>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Mass(), 3.0f);
    EXPECT_EQ(copied->Constraints(), 80);
    EXPECT_TRUE(copied->Velocity().SameBits({0.0f, -1.0f, 0.0f}));
    RunSeconds(2.0);

    // Both stand on the ground at their own places: the copy's box is 2 tall as well.
    EXPECT_NEAR(copy->Position().y, 1.0f, 0.03f);
    EXPECT_NEAR(copy->Position().x, 5.0f, 0.05f);
    EXPECT_NEAR(unit->Position().y, 1.0f, 0.03f);
    EXPECT_NEAR(unit->Position().x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace hop
