#include "engine/physics/LivePhysicsComponents.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

namespace hop {
namespace {

using LivePhysicsComponentsTest = PhysicsTest;

// One body goes and another comes between two steps, so the scene's list of bodies is as long
// as before: the world still has to notice both.
TEST_F(LivePhysicsComponentsTest, BodySwappedForAnotherBetweenStepsTakesEffectForBoth) {
    Ground();
    SceneObject* falling = Unit({0.0f, 5.0f, 0.0f});
    SceneObject* shelf = Block({3.0f, 4.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunSeconds(0.3);
    ASSERT_LT(falling->Position().y, 4.8f);

    scene.Destroy(falling->GetComponent<RigidBody>());
    shelf->AddComponent<RigidBody>();
    scene.FlushDestroyed();
    Vec3 stoppedAt = falling->Position();
    RunSeconds(2.0);

    EXPECT_TRUE(falling->Position().SameBits(stoppedAt)) << "left the world";
    EXPECT_NEAR(shelf->Position().y, 0.5f, 0.02f) << "a body now, it fell to the ground";
}

TEST_F(LivePhysicsComponentsTest, ListsOnlyWhatIsActiveAndStaticsWithoutABody) {
    SceneObject* ground = Ground();
    SceneObject* unit = Unit({0.0f, 2.0f, 0.0f});
    SceneObject* parked = scene.CreateObject("Parked");
    Unit({4.0f, 2.0f, 0.0f}, parked);
    Block({4.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, parked)->AddComponent<SphereCollider>();
    parked->SetActive(false);
    LivePhysicsComponents live;

    live.Refresh(scene);
    ASSERT_EQ(live.Statics().size(), 1u);
    EXPECT_EQ(live.Statics()[0], ground->GetComponent<BoxCollider>()->Id());
    ASSERT_EQ(live.Bodies().size(), 1u);
    EXPECT_EQ(live.Bodies()[0], unit->GetComponent<RigidBody>()->Id());

    parked->SetActive(true);
    live.Refresh(scene);
    EXPECT_EQ(live.Statics().size(), 3u) << "the parked block's box and sphere";
    EXPECT_EQ(live.Bodies().size(), 2u);
}

}  // namespace
}  // namespace hop
