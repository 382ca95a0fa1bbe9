/*
 * Checks that handles to objects and components are bound to the scene they came from. A Ref or
 * ObjectRef stores an id and looks it up in the engine's current scene on each Get, so the tests
 * switch that scene and look again through the same handle. An id from another scene gives null,
 * even where slot and generation are equal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTestComponents.h"

namespace hop {
namespace {

using test::Journal;
using test::Roster;

/// The current scene for one test, put back afterwards.
class HandleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal::Log().clear(); }
    // The tests point the engine at local scenes, which are gone by the time this runs.
    void TearDown() override { Engine().scene = nullptr; }
};

TEST_F(HandleTest, HandlesOfOneSceneFindNothingInAnother) {
    // Both scenes put their first object and component in the same slot, generation 1.
    Scene first;
    Scene second;
    SceneObject* mine = first.CreateObject("Mine");
    Journal* journal = mine->AddComponent<Journal>();
    SceneObject* theirs = second.CreateObject("Theirs");
    theirs->AddComponent<Journal>();
    ObjectRef objectRef = mine;
    Ref<Journal> componentRef = journal;

    EXPECT_NE(first.Identity(), second.Identity());
    EXPECT_EQ(second.Get(mine->Id()), nullptr);
    EXPECT_EQ(second.Get(journal->Id()), nullptr);
    Engine().scene = &second;
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_EQ(componentRef.Get(), nullptr);
    Engine().scene = &first;
    EXPECT_EQ(objectRef.Get(), mine);
    EXPECT_EQ(componentRef.Get(), journal);
}

TEST_F(HandleTest, HandlesOfAnEndedSceneFindNothingInItsSuccessor) {
    auto scene = std::make_unique<Scene>();
    Ref<Journal> kept = scene->CreateObject("Manager")->AddComponent<Journal>();
    // The new scene is built before the old one is destroyed, so for a moment both exist.
    scene = std::make_unique<Scene>();
    Journal* successor = scene->CreateObject("Manager")->AddComponent<Journal>();
    Engine().scene = scene.get();

    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(Ref<Journal>(successor).Get(), successor);
}

#if HOPSTACK_ASSERTS
TEST_F(HandleTest, ReferenceToTheWrongClassAbortsInCheckedBuilds) {
    Scene scene;
    Engine().scene = &scene;
    Roster* roster = scene.CreateObject("Roster")->AddComponent<Roster>();
    Ref<Journal> misfiled;
    // Writing the id directly gets round the typed constructor, which takes only a Journal.
    misfiled.id = roster->Id();
    // The statement runs in a child process, so the abort does not end the test run.
    EXPECT_DEATH(misfiled.Get(), "assertion failed: .*TypeId");
}
#endif

}  // namespace
}  // namespace hop
