#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTestComponents.h"

namespace hop {
namespace {

using test::Journal;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Get().Register<Journal>();
        ComponentRegistry::Get().Register<test::Roster>();
        Engine().scene = &scene;
        Engine().routines = &routines;
        Journal::Log().clear();
    }
    void TearDown() override {
        routines.StopAll();
        Engine().scene = nullptr;
        Engine().routines = nullptr;
    }

    Journal* AddJournal(SceneObject* object, std::string tag) {
        auto* journal = object->AddComponent<Journal>();
        journal->tag = std::move(tag);
        return journal;
    }

    RoutineScheduler routines;
    Scene scene;
};

Routine LogAfter(double seconds, std::string entry) {
    Journal::Log().push_back(entry + ":begun");
    co_await Wait(seconds);
    Journal::Log().push_back(entry + ":resumed");
}

TEST_F(SceneTest, AwakeAllThenStartAllThenUpdates) {
    scene.SetLoading(true);
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B");
    SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    AddJournal(a, "a");
    AddJournal(b, "b");
    AddJournal(hidden, "h");
    scene.SetLoading(false);
    for (SceneObject* root : scene.Roots()) {
        scene.AwakeTree(*root);
    }
    scene.RunUpdates();
    std::vector<std::string> expected{"a:awake", "b:awake",  "a:start",
                                      "b:start", "a:update", "b:update"};
    EXPECT_EQ(Journal::Log(), expected);

    Journal::Log().clear();
    hidden->SetActive(true);
    scene.RunUpdates();
    expected = {"h:awake", "h:start", "a:update", "b:update", "h:update"};
    EXPECT_EQ(Journal::Log(), expected);
}

/// Switches its target on in its first update, and notes each update in the journal.
class SwitchOnInUpdate : public Component {
    HOP_COMPONENT(SwitchOnInUpdate)
public:
    ObjectRef target;
    void Update() override {
        Journal::Log().push_back("switch:update");
        if (SceneObject* object = target.Get()) {
            object->SetActive(true);
        }
    }
    void Reflect(FieldVisitor& v) override { v.Visit("target", target); }
};

TEST_F(SceneTest, AnUpdateThatWakesAnEarlierComponentNeitherRepeatsNorSkipsTheRest) {
    ComponentRegistry::Get().Register<SwitchOnInUpdate>();
    scene.SetLoading(true);
    SceneObject* early = scene.CreateObject("Early");
    early->SetActive(false);
    AddJournal(early, "e");
    SceneObject* switcher = scene.CreateObject("Switcher");
    switcher->AddComponent<SwitchOnInUpdate>()->target = ObjectRef(early);
    AddJournal(scene.CreateObject("Late"), "l");
    scene.SetLoading(false);
    for (SceneObject* root : scene.Roots()) {
        scene.AwakeTree(*root);
    }
    scene.RunUpdates();
    // The woken one was passed already: it starts and updates from the next pass on.
    std::vector<std::string> expected{"l:awake", "l:start", "switch:update", "e:awake", "l:update"};
    EXPECT_EQ(Journal::Log(), expected);

    Journal::Log().clear();
    scene.RunUpdates();
    expected = {"e:start", "e:update", "switch:update", "l:update"};
    EXPECT_EQ(Journal::Log(), expected);
}

/// Notes its start and updates in the journal, and says its updates only present.
class Presenter : public Component {
    HOP_COMPONENT(Presenter)
public:
    void Start() override { Journal::Log().push_back("p:start"); }
    void Update() override { Journal::Log().push_back("p:update"); }
    bool OnlyPresents() const override { return true; }
};

TEST_F(SceneTest, AnUnwatchedScenePassesOverWhatOnlyPresentsUntilWatchedAgain) {
    ComponentRegistry::Get().Register<Presenter>();
    scene.SetLoading(true);
    SceneObject* object = scene.CreateObject("Both");
    object->AddComponent<Presenter>();
    AddJournal(object, "j");
    scene.SetLoading(false);
    scene.AwakeTree(*object);
    scene.SetWatched(false);
    scene.RunUpdates();
    scene.RunUpdates();
    // Started all the same, so it is ready the moment anyone looks.
    std::vector<std::string> expected{"j:awake", "p:start", "j:start", "j:update", "j:update"};
    EXPECT_EQ(Journal::Log(), expected);

    Journal::Log().clear();
    scene.SetWatched(true);
    scene.RunUpdates();
    expected = {"p:update", "j:update"};
    EXPECT_EQ(Journal::Log(), expected);
}

TEST_F(SceneTest, LookupsSkipInactiveObjectsButChildLookupsDoNot) {
    SceneObject* first = scene.CreateObject("Level");
    SceneObject* second = scene.CreateObject("Level");
    Journal* firstJournal = AddJournal(first, "1");
    Journal* secondJournal = AddJournal(second, "2");
    SceneObject* child = scene.CreateObject("Flags", first);
    child->SetActive(false);

    EXPECT_EQ(scene.Find("Level"), first);
    EXPECT_EQ(scene.FindObjectOfType<Journal>(), firstJournal);
    first->SetActive(false);
    EXPECT_EQ(scene.Find("Level"), second);
    EXPECT_EQ(scene.FindObjectOfType<Journal>(), secondJournal);
    EXPECT_EQ(scene.Find("Flags"), nullptr);
    EXPECT_EQ(first->FindChild("Flags"), child);
    EXPECT_EQ(first->Child(0), child);
    EXPECT_EQ(first->Child(1), nullptr);
}

TEST_F(SceneTest, CopyRemapsInternalReferencesAndKeepsOutsideOnes) {
    SceneObject* outside = scene.CreateObject("Outside");
    SceneObject* unit = scene.CreateObject("Unit");
    SceneObject* body = scene.CreateObject("Body", unit);
    Journal* rootJournal = AddJournal(unit, "root");
    Journal* bodyJournal = AddJournal(body, "body");
    rootJournal->target = body;
    rootJournal->peer = bodyJournal;
    bodyJournal->target = outside;
    bodyJournal->count = 7;

    SceneObject* copy = scene.Copy(*unit, {5, 0, 0}, Quat::Identity());
    ASSERT_NE(copy, unit);
    SceneObject* copyBody = copy->FindChild("Body");
    ASSERT_NE(copyBody, nullptr);
    auto* copyRoot = copy->GetComponent<Journal>();
    auto* copyBodyJournal = copyBody->GetComponent<Journal>();
    EXPECT_EQ(copyRoot->target.Get(), copyBody);
    EXPECT_EQ(copyRoot->peer.Get(), copyBodyJournal);
    EXPECT_EQ(copyBodyJournal->target.Get(), outside);
    EXPECT_EQ(copyBodyJournal->count, 7);
    EXPECT_FLOAT_EQ(copy->Position().x, 5.0f);
}

TEST_F(SceneTest, CopyCarriesListsAndLongTextsAndRemapsReferencesInThem) {
    SceneObject* outside = scene.CreateObject("Outside");
    Journal* stranger = AddJournal(outside, "stranger");
    SceneObject* squad = scene.CreateObject("Squad");
    Journal* member = AddJournal(scene.CreateObject("Member", squad), "member");
    auto* roster = squad->AddComponent<test::Roster>();
    roster->title = "a title too long to sit inside the string itself";
    roster->materials = {{"first material of the squad", Color{1, 0, 0, 1}}, {"second", {}}};
    roster->members = {member, stranger};
    roster->entries = {{"leader of the whole squad", member}, {"guest", stranger}};

    // Twice: the second copy reuses what the first one left behind.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SceneObject* copy = scene.Copy(*squad, {}, Quat::Identity());
        auto* copied = copy->GetComponent<test::Roster>();
        Journal* copiedMember = copy->FindChild("Member")->GetComponent<Journal>();
        ASSERT_NE(copiedMember, member);
        EXPECT_EQ(copied->title, roster->title);
        EXPECT_EQ(copied->materials, roster->materials);
        ASSERT_EQ(copied->members.size(), 2u);
        EXPECT_EQ(copied->members[0].Get(), copiedMember);
        EXPECT_EQ(copied->members[1].Get(), stranger);
        ASSERT_EQ(copied->entries.size(), 2u);
        EXPECT_EQ(copied->entries[0].label, "leader of the whole squad");
        EXPECT_EQ(copied->entries[0].member.Get(), copiedMember);
        EXPECT_EQ(copied->entries[1].label, "guest");
        EXPECT_EQ(copied->entries[1].member.Get(), stranger);
        scene.Destroy(copy);
        scene.FlushDestroyed();
    }
    EXPECT_EQ(roster->members[0].Get(), member);
}

TEST_F(SceneTest, CopyOfTemplateIsAnOrdinaryActiveObject) {
    SceneObject* prefab = scene.CreateTemplate("Ball");
    AddJournal(prefab, "ball");
    EXPECT_FALSE(prefab->ActiveInHierarchy());
    EXPECT_EQ(scene.FindObjectOfType<Journal>(), nullptr);
    SceneObject* copy = scene.Copy(*prefab, {0, 1, 0}, Quat::Identity());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(scene.FindObjectOfType<Journal>(), copy->GetComponent<Journal>());
    EXPECT_EQ(Journal::Log(), std::vector<std::string>{"ball:awake"});
}

TEST_F(SceneTest, DestructionTakesEffectAtEndOfFrame) {
    SceneObject* block = scene.CreateObject("Block");
    SceneObject* child = scene.CreateObject("Child", block);
    Journal* journal = AddJournal(child, "child");
    ObjectRef blockRef = block;
    Ref<Journal> journalRef = journal;

    scene.Destroy(block);
    EXPECT_EQ(blockRef.Get(), block);
    SceneObject* copy = scene.Copy(*block);
    EXPECT_NE(copy->FindChild("Child"), nullptr);

    scene.FlushDestroyed();
    EXPECT_EQ(blockRef.Get(), nullptr);
    EXPECT_EQ(journalRef.Get(), nullptr);
    EXPECT_NE(copy->FindChild("Child"), nullptr);
    SceneObject* reuse = scene.CreateObject("Reuse");
    EXPECT_EQ(blockRef.Get(), nullptr) << "a reused slot must not revive an old handle";
    EXPECT_NE(reuse, nullptr);
}

TEST_F(SceneTest, ParentsCarryChildrenInWorldSpace) {
    SceneObject* group = scene.CreateObject("Group");
    SceneObject* unit = scene.CreateObject("Unit", group);
    unit->SetLocalPosition({1, 0, 0});
    group->SetPosition({10, 0, 0});
    group->SetEulerAngles({0, 90, 0});
    Vec3 world = unit->Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.z, -1.0f, 1e-5f);

    uint64_t before = unit->WorldVersion();
    group->SetPosition({0, 0, 0});
    EXPECT_NE(unit->WorldVersion(), before);

    unit->SetParent(nullptr);
    EXPECT_NEAR(unit->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(unit->Position().z, -1.0f, 1e-5f);
    EXPECT_NEAR(unit->EulerAngles().y, 90.0f, 1e-3f);
}

// World poses and activity are remembered between reads: after each change to anything above,
// they must be what walking the parents gives, to the bit.
TEST_F(SceneTest, RememberedPosesAndActivityFollowEveryChangeAbove) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* middle = scene.CreateObject("Middle", root);
    SceneObject* leaf = scene.CreateObject("Leaf", middle);
    SceneObject* other = scene.CreateObject("Other");
    leaf->SetLocalPosition({1.0f, 2.0f, 3.0f});
    leaf->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    middle->SetLocalPosition({0.5f, 0.0f, -2.0f});
    other->SetPosition({-7.0f, 1.0f, 4.0f});
    other->SetEulerAngles({0.0f, 45.0f, 0.0f});

    auto walkedPosition = [](const SceneObject* object) {
        return object->Parent() ? object->Parent()->TransformPoint(object->LocalPosition())
                                : object->LocalPosition();
    };
    // Composed from the root down, as the scene composes them.
    std::function<Quat(const SceneObject*)> walkedRotation = [&](const SceneObject* object) {
        return object->Parent() ? walkedRotation(object->Parent()) * object->LocalRotation()
                                : object->LocalRotation();
    };
    auto walkedActive = [](const SceneObject* object) {
        for (; object; object = object->Parent()) {
            if (!object->ActiveSelf()) {
                return false;
            }
        }
        return true;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved",
         [&] {
             root->SetPosition({3.0f, 0.0f, 1.0f});
         }},
        {"root turned",
         [&] {
             root->SetEulerAngles({0.0f, 90.0f, 0.0f});
         }},
        {"middle scaled",
         [&] {
             middle->SetLocalScale({2.0f, 1.0f, 0.5f});
         }},
        {"middle moved under another", [&] { middle->SetParent(other); }},
        {"new parent turned",
         [&] {
             other->SetEulerAngles({0.0f, 10.0f, 5.0f});
         }},
        {"new parent switched off", [&] { other->SetActive(false); }},
        {"leaf moved back under the root", [&] { leaf->SetParent(root, false); }},
        {"root switched off", [&] { root->SetActive(false); }},
        {"root switched on", [&] { root->SetActive(true); }},
        {"leaf switched off", [&] { leaf->SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        // Read first, so what is remembered is from before the change.
        leaf->Position();
        leaf->Rotation();
        leaf->ActiveInHierarchy();
        change();
        Vec3 position = leaf->Position();
        Quat rotation = leaf->Rotation();
        Quat walked = walkedRotation(leaf);
        EXPECT_TRUE(position.SameBits(walkedPosition(leaf))) << name;
        EXPECT_TRUE(rotation.x == walked.x && rotation.y == walked.y && rotation.z == walked.z &&
                    rotation.w == walked.w)
            << name;
        EXPECT_EQ(leaf->ActiveInHierarchy(), walkedActive(leaf)) << name;
    }
}

TEST_F(SceneTest, DeactivatingOrRemovingTheOwnerEndsItsRoutines) {
    SceneObject* parent = scene.CreateObject("Parent");
    SceneObject* child = scene.CreateObject("Child", parent);
    SceneObject* other = scene.CreateObject("Other");
    Journal* onChild = AddJournal(child, "c");
    Journal* onOther = AddJournal(other, "o");
    Journal::Log().clear();
    onChild->StartRoutine(LogAfter(1.0, "child"));
    onOther->StartRoutine(LogAfter(1.0, "other"));
    parent->SetActive(false);
    parent->SetActive(true);
    onChild->StartRoutine(LogAfter(1.0, "restarted"));
    scene.Destroy(other);
    scene.FlushDestroyed();
    child->SetActive(false);
    onChild->StartRoutine(LogAfter(0.0, "inactive"));
    routines.ResumeDue(5.0);
    std::vector<std::string> expected{"child:begun", "other:begun", "restarted:begun"};
    EXPECT_EQ(Journal::Log(), expected);
    EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(SceneTest, PathsNameTheRootTemplatesWithHash) {
    SceneObject* levels = scene.CreateObject("Levels");
    SceneObject* level = scene.CreateObject("Level_03", levels);
    SceneObject* prefab = scene.CreateTemplate("Ball");
    SceneObject* body = scene.CreateObject("Body", prefab);
    EXPECT_EQ(level->Path(), "/Levels/Level_03");
    EXPECT_EQ(body->Path(), "#Ball/Body");
    EXPECT_TRUE(body->IsTemplate());
}

}  // namespace
}  // namespace hop
