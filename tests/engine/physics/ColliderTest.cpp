#include <functional>

#include "common/VectorMath.h"
#include "engine/physics/PhysicsFixture.h"

namespace hop {
namespace {

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, BodyWhoseBoxIsReplacedBySphereRollsDownSlope) {
    Ground();
    // 10 degrees is too gentle for the box to slide (combined friction 0.25) but not to roll.
    SceneObject* slope = Block({0.0f, 2.0f, 0.0f}, {20.0f, 1.0f, 4.0f});
    slope->SetEulerAngles({0.0f, 0.0f, 10.0f});
    SceneObject* unit = Unit({0.0f, 3.2f, 0.0f});
    unit->SetEulerAngles({0.0f, 0.0f, 10.0f});
    RunSeconds(1.5);
    Vec3 rested = unit->Position();
    RunSeconds(0.5);
    ASSERT_LT(Distance(unit->Position(), rested), 0.02f);

    scene.Destroy(unit->GetComponent<BoxCollider>());
    unit->AddComponent<SphereCollider>()->SetRadius(0.25f);
    RunSeconds(2.5);

    Vec3 now = unit->Position();
    EXPECT_LT(now.y, rested.y - 0.5f);
    EXPECT_LT(now.x, rested.x - 2.0f);  // downhill is -X
}

TEST_F(ColliderTest, StaticColliderFollowsItsObjectWhenCodeMovesIt) {
    Ground();
    SceneObject* block = Block({0.0f, 1.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    for (int frame = 1; frame <= 60; ++frame) {
        block->SetPosition({0.1f * static_cast<float>(frame), 1.5f, 0.0f});
        Frame();
    }
    SceneObject* unit = Unit({6.0f, 4.0f, 0.0f});
    SceneObject* missed = Unit({0.0f, 4.0f, 0.0f});
    RunSeconds(2.0);

    EXPECT_NEAR(unit->Position().y, 2.5f, 0.02f);
    EXPECT_NEAR(missed->Position().y, 0.5f, 0.02f);
}

struct ScaleCase {
    const char* name;
    Vec3 scale;
    float restingY;  // where a unit dropped at x = 0.8 ends up
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class ScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, CollidersScaleByAbsoluteWorldScale) {
    const ScaleCase& c = GetParam();
    Ground();
    // The parent doubles Z, so only the world scale gives the block its real depth.
    SceneObject* holder = scene.CreateObject("Holder");
    holder->SetLocalScale({1.0f, 1.0f, 2.0f});
    SceneObject* block = Block({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, holder);
    block->SetLocalScale(c.scale);
    SceneObject* unit = Unit({0.8f, 4.0f, 0.4f});

    RunSeconds(2.5);

    EXPECT_NEAR(unit->Position().y, c.restingY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleTest,
                         ::testing::Values(ScaleCase{"Positive", {2.0f, 1.0f, 0.5f}, 2.0f},
                                           ScaleCase{"NegativeX", {-2.0f, 1.0f, 0.5f}, 2.0f},
                                           ScaleCase{"NegativeYZ", {2.0f, -1.0f, -0.5f}, 2.0f},
                                           ScaleCase{"TooNarrow", {1.0f, 1.0f, 0.5f}, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WakeCase {
    const char* name;
    std::function<void(Scene&, SceneObject&)> change;
    bool falls;
};

void PrintTo(const WakeCase& c, std::ostream* out) {
    *out << c.name;
}

class WakeTest : public PhysicsTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeTest, UnitRestingOnChangedColliderWakesHoweverLongItStood) {
    Ground();
    SceneObject* block = Block({0.0f, 1.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    SceneObject* unit = Unit({1.5f, 2.5f, 0.0f});
    RunSeconds(5.0);  // well past Bullet's two seconds before a still body sleeps
    ASSERT_NEAR(unit->Position().y, 2.5f, 0.02f);

    GetParam().change(scene, *block);
    RunSeconds(1.5);

    if (GetParam().falls) {
        EXPECT_NEAR(unit->Position().y, 0.5f, 0.05f);
    } else {
        EXPECT_NEAR(unit->Position().y, 2.5f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WakeTest,
    ::testing::Values(
        WakeCase{"Untouched", [](Scene&, SceneObject&) {}, false},
        WakeCase{"MovedAway",
                 [](Scene&, SceneObject& block) {
                     block.SetPosition({-5.0f, 1.5f, 0.0f});
                 },
                 true},
        // A cut: the block keeps its left half and the unit stands over the part cut away.
        WakeCase{"ScaledDown",
                 [](Scene&, SceneObject& block) {
                     block.SetLocalScale({0.5f, 1.0f, 1.0f});
                     block.SetPosition({-1.0f, 1.5f, 0.0f});
                 },
                 true},
        WakeCase{"ColliderResized",
                 [](Scene&, SceneObject& block) {
                     block.GetComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
                 },
                 true},
        WakeCase{"ColliderRemoved",
                 [](Scene& scene, SceneObject& block) {
                     scene.Destroy(block.GetComponent<BoxCollider>());
                 },
                 true},
        WakeCase{"ObjectRemoved", [](Scene& scene, SceneObject& block) { scene.Destroy(&block); },
                 true},
        WakeCase{"Deactivated", [](Scene&, SceneObject& block) { block.SetActive(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hop
