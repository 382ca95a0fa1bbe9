#include "common/VectorMath.h"
#include "engine/physics/PhysicsFixture.h"

namespace hop {
namespace {

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, DroppedBoxComesToRestOnGround) {
    Ground();
    SceneObject* box = Block({0.3f, 3.0f, -0.2f}, {1.0f, 1.0f, 1.0f});
    RigidBody* body = box->AddComponent<RigidBody>();

    RunSeconds(3.0);

    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->Position().x, 0.3f, 0.02f);
    EXPECT_NEAR(box->Rotation().Rotate({0, 1, 0}).y, 1.0f, 1e-3f);
    EXPECT_LT(Length(body->Velocity()), 0.01f);
}

struct PushCase {
    const char* name;
    ForceMode mode;
    float amount;
    float mass;
};

void PrintTo(const PushCase& c, std::ostream* out) {
    *out << c.name;
}

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, OneStepPushGivesTenUpMinusOneStepOfGravityThenUnitLandsBack) {
    const PushCase& push = GetParam();
    Ground();
    SceneObject* unit = Unit({0.0f, 0.5f, 0.0f});
    RigidBody* body = unit->GetComponent<RigidBody>();
    body->SetMass(push.mass);
    // Long enough for the resting unit to fall asleep: the push must wake it.
    RunSeconds(3.0);
    ASSERT_NEAR(unit->Position().y, 0.5f, 0.02f);

    body->AddForce({0.0f, push.amount, 0.0f}, push.mode);
    physics.StepOnce();
    const float gravityStep = 9.81f * 0.02f;
    EXPECT_NEAR(body->Velocity().y, 10.0f - gravityStep, 1e-3f);
    // The push acts during one step only; gravity alone acts in the next.
    physics.StepOnce();
    EXPECT_NEAR(body->Velocity().y, 10.0f - 2.0f * gravityStep, 1e-3f);
    EXPECT_GT(unit->Position().y, 0.8f);

    RunSeconds(3.0);
    EXPECT_NEAR(unit->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(unit->Position().x, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PushTest,
                         ::testing::Values(PushCase{"Force", ForceMode::Force, 500.0f, 1.0f},
                                           PushCase{"HeavyForce", ForceMode::Force, 1000.0f, 2.0f},
                                           PushCase{"Impulse", ForceMode::Impulse, 10.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyTest, UprightMaskKeepsHeightAndTiltWhileVelocityIsSetEveryStep) {
    Ground();
    SceneObject* runner = Unit({0.0f, 0.5f, 0.0f});
    RigidBody* body = runner->GetComponent<RigidBody>();
    body->SetConstraints(84);
    // A free unit in the way, so the runner is shoved and twisted as well.
    Unit({1.5f, 0.5f, 0.1f});

    for (int frame = 0; frame < 90; ++frame) {
        body->SetVelocity({4.0f, 2.0f, 0.5f});
        Frame();
        ASSERT_EQ(runner->Position().y, 0.5f) << "frame " << frame;
        ASSERT_NEAR(runner->Rotation().Rotate({0, 1, 0}).y, 1.0f, 1e-5f) << "frame " << frame;
    }
    EXPECT_GT(runner->Position().x, 3.0f);
    EXPECT_EQ(body->Velocity().y, 0.0f);
}

// Found in a long bot run: a unit that landed on the battlefield and was held upright there
// a little sunk into it stood still for good when told to run. The push out of the field could
// never move it along its frozen height, yet counted as pressure for friction, and kept growing.
class SunkUnitTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SunkUnitTest, UprightUnitSunkIntoTheGroundStillRunsAtTheSpeedItIsGiven) {
    constexpr float kSpeed = 8.0f;
    const float sunk = GetParam();
    Ground();
    SceneObject* unit = Unit({0.0f, 0.5f - sunk, 0.0f});
    RigidBody* body = unit->GetComponent<RigidBody>();
    body->SetMass(1.5f);
    body->SetConstraints(84);
    RunSeconds(1.0);  // waiting for the battle to begin
    ASSERT_NEAR(unit->Position().x, 0.0f, 1e-4f);

    for (int frame = 0; frame < 60; ++frame) {
        body->SetVelocity({kSpeed, 0.0f, 0.0f});
        Frame();
    }
    EXPECT_NEAR(unit->Position().x, kSpeed, 0.05f * kSpeed);
    EXPECT_EQ(unit->Position().y, 0.5f - sunk);
}

// Resting on the ground, 1.4 cm in as the stuck units were, and deeper.
INSTANTIATE_TEST_SUITE_P(Depths, SunkUnitTest, ::testing::Values(0.0f, 0.014f, 0.035f));

// The ground under a held unit is left out of its contacts; a ledge it runs into is not, down
// to one a tenth of a unit high.
class HeldUnitLedgeTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(HeldUnitLedgeTest, UnitHeldAtItsHeightRunsOverTheGroundAndStopsAtALedge) {
    const float ledge = GetParam();
    Ground();
    Block({4.0f, ledge * 0.5f, 0.0f}, {2.0f, ledge, 4.0f});
    SceneObject* unit = Unit({0.0f, 0.5f, 0.0f});
    RigidBody* body = unit->GetComponent<RigidBody>();
    body->SetConstraints(84);
    for (int frame = 0; frame < 30; ++frame) {
        body->SetVelocity({4.0f, 0.0f, 0.0f});
        Frame();
    }
    EXPECT_NEAR(unit->Position().x, 2.0f, 0.05f) << "half a second at 4 a second, not slowed";
    for (int frame = 0; frame < 60; ++frame) {
        body->SetVelocity({4.0f, 0.0f, 0.0f});
        Frame();
    }
    // The ledge's face is at x = 3, the unit half a width wide.
    EXPECT_NEAR(unit->Position().x, 2.75f, 0.05f) << "stopped at the ledge";
    EXPECT_EQ(unit->Position().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, HeldUnitLedgeTest, ::testing::Values(0.1f, 0.5f));

TEST_F(RigidBodyTest, RemovedBodyStaysPutAndStillHoldsOthersUp) {
    Ground();
    SceneObject* unit = Unit({0.0f, 5.0f, 0.0f});
    RunSeconds(0.3);
    ASSERT_LT(unit->Position().y, 4.8f);  // falling when the body goes

    scene.Destroy(unit->GetComponent<RigidBody>());
    Frame();
    Vec3 stoppedAt = unit->Position();
    Quat stoppedTurn = unit->Rotation();
    SceneObject* dropped = Unit({0.0f, 7.0f, 0.0f});
    RunSeconds(2.0);

    EXPECT_TRUE(unit->Position().SameBits(stoppedAt));
    EXPECT_EQ(unit->Rotation().w, stoppedTurn.w);
    EXPECT_NEAR(dropped->Position().y, stoppedAt.y + 1.0f, 0.03f);
}

TEST_F(RigidBodyTest, MovingParentCarriesChildBodies) {
    Ground();
    SceneObject* army = scene.CreateObject("Army");
    SceneObject* resting = Unit({1.0f, 0.5f, 2.0f}, army);
    RunSeconds(3.0);  // settled and asleep
    SceneObject* falling = Unit({-1.0f, 3.0f, 0.0f}, army);
    Vec3 restingLocal = resting->LocalPosition();
    Vec3 fallingLocal = falling->LocalPosition();

    for (int frame = 1; frame <= 30; ++frame) {
        army->SetPosition({0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        army->SetEulerAngles({0.0f, 3.0f * static_cast<float>(frame), 0.0f});
        Frame();
    }
    // The body itself went along, not just the object: a unit dropped there lands on it.
    Vec3 restingAt = army->TransformPoint(restingLocal);
    SceneObject* dropped = Unit(restingAt + Vec3{0.0f, 2.0f, 0.0f});
    RunSeconds(1.5);

    EXPECT_NEAR(Distance(resting->Position(), restingAt), 0.0f, 0.02f);
    EXPECT_NEAR(resting->EulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(dropped->Position().y, 1.5f, 0.03f);
    Vec3 fellTo = army->TransformPoint({fallingLocal.x, 0.5f, fallingLocal.z});
    EXPECT_NEAR(Distance(falling->Position(), fellTo), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, KinematicBodyGoesWhereCodePutsItAndShovesOthers) {
    Ground();
    SceneObject* pusher = Block({-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    pusher->AddComponent<RigidBody>()->SetKinematic(true);
    SceneObject* unit = Unit({0.0f, 0.5f, 0.0f});
    // A kinematic platform that code leaves alone is still ground to stand on.
    SceneObject* platform = Block({6.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    platform->AddComponent<RigidBody>()->SetKinematic(true);
    SceneObject* rider = Unit({6.0f, 1.5f, 0.0f});
    Vec3 written;
    for (int frame = 1; frame <= 90; ++frame) {
        written = {-3.0f + 0.05f * static_cast<float>(frame), 0.5f, 0.0f};
        pusher->SetPosition(written);
        Frame();
    }

    EXPECT_TRUE(pusher->Position().SameBits(written));
    EXPECT_GT(unit->Position().x, written.x + 0.7f);
    EXPECT_NEAR(Distance(rider->Position(), {6.0f, 1.5f, 0.0f}), 0.0f, 0.02f);
}

TEST_F(RigidBodyTest, BodyWithoutGravityKeepsItsHeightAndVelocity) {
    SceneObject* unit = Unit({0.0f, 3.0f, 0.0f});
    RigidBody* body = unit->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    RunSeconds(1.0);

    EXPECT_EQ(unit->Position().y, 3.0f);
    EXPECT_NEAR(unit->Position().x, 1.0f, 1e-4f);
    EXPECT_TRUE(body->Velocity().SameBits({1.0f, 0.0f, 0.0f}));
}

TEST_F(RigidBodyTest, InactiveObjectsTakeNoPartUntilActiveAgain) {
    Ground();
    SceneObject* shelf = Block({0.0f, 1.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    shelf->SetActive(false);
    SceneObject* falling = Unit({0.0f, 4.0f, 0.0f});
    SceneObject* parked = scene.CreateObject("Parked");
    SceneObject* held = Unit({5.0f, 3.0f, 0.0f}, parked);
    parked->SetActive(false);

    RunSeconds(2.0);
    EXPECT_NEAR(falling->Position().y, 0.5f, 0.02f);  // straight through the inactive shelf
    EXPECT_EQ(held->Position().y, 3.0f);

    parked->SetActive(true);
    RunSeconds(2.0);
    EXPECT_NEAR(held->Position().y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, DrawnBetweenItsLastTwoStepsUntilCodeMovesIt) {
    SceneObject* unit = Unit({0.0f, 5.0f, 0.0f});
    auto* body = unit->GetComponent<RigidBody>();
    physics.StepOnce();
    float before = unit->Position().y;
    physics.StepOnce();
    float after = unit->Position().y;
    ASSERT_LT(after, before) << "falling";
    Vec3 position;
    Quat rotation;
    ASSERT_TRUE(body->RenderPose(0.25f, position, rotation));
    EXPECT_NEAR(position.y, before + (after - before) * 0.25f, 1e-5f);
    unit->SetPosition({3.0f, 5.0f, 0.0f});
    EXPECT_FALSE(body->RenderPose(0.25f, position, rotation)) << "a code move shows at once";
    physics.StepOnce();
    ASSERT_TRUE(body->RenderPose(0.0f, position, rotation));
    EXPECT_NEAR(position.x, 3.0f, 1e-5f) << "drawing starts from where code put it";
}

}  // namespace
}  // namespace hop
