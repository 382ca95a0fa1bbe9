#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTestComponents.h"
#include "engine/serial/SceneFile.h"

namespace hop {
namespace {

using test::Journal;

/// Switches its target on in its first update.
class Switcher : public Component {
    HOP_COMPONENT(Switcher)
public:
    ObjectRef target;

    void Update() override {
        if (target) {
            target->SetActive(true);
        }
    }
    void Reflect(FieldVisitor& v) override { v.Visit("target", target); }
};

// Three inactive placed levels: one changed only at its root, one changed further down, and
// one with an added child that the manager points into (so a rebuild builds it at load). The
// switcher comes after the levels, so content built in its update is listed before it.
constexpr const char* kLevels = R"({
  "templates": [
    {"name": "Level", "active": false, "components": [
       {"type": "Journal", "fields": {"tag": "level", "target": "#Level/End", "peer": "#Level/End"}}],
     "children": [
       {"name": "End", "components": [{"type": "Journal", "fields": {"tag": "end", "target": "/Manager"}}],
        "children": [{"name": "Flag"}]}]}
  ],
  "objects": [
    {"name": "Manager", "components": [
      {"type": "Journal", "fields": {"tag": "manager", "target": "/Levels/Level_03/End/Extra"}}]},
    {"name": "Levels", "children": [
      {"instance": "#Level", "name": "Level_01", "overrides": {"": {"Journal": {"tag": "l1"}}}},
      {"instance": "#Level", "name": "Level_02", "overrides": {
         "": {"Journal": {"tag": "l2", "count": 2}}, "End": {"Journal": {"tag": "end2"}}}},
      {"instance": "#Level", "name": "Level_03", "overrides": {
         "End": {"children": [{"name": "Extra", "components": [{"type": "Journal", "fields": {"tag": "extra"}}]}]}}}]},
    {"name": "After", "components": [
      {"type": "Journal", "fields": {"tag": "after"}},
      {"type": "Switcher", "fields": {"target": "/Levels/Level_02"}}]}
  ]})";

/// One line per object: its number, path, flag and every component with its fields, references
/// by the number of what they point at.
std::string Describe(const Scene& scene, const SceneObject& object) {
    std::string line = std::to_string(object.SerialNumber()) + " " + object.Path() +
                       (object.ActiveSelf() ? " on" : " off");
    for (const auto& component : object.Components()) {
        line += std::string(" ") + component->TypeName();
        if (const auto* journal = dynamic_cast<const Journal*>(component.get())) {
            const SceneObject* target = scene.Get(journal->target.id);
            const Component* peer = scene.Get(journal->peer.id);
            line += "(" + journal->tag + " " + std::to_string(journal->count) + " " +
                    (target ? std::to_string(target->SerialNumber()) : "-") + " " +
                    (peer ? std::to_string(peer->Object().SerialNumber()) : "-") + ")";
        }
    }
    return line;
}

std::vector<std::string> DescribeTree(const Scene& scene, const SceneObject& root) {
    std::vector<std::string> lines = {Describe(scene, root)};
    for (const SceneObject* child : root.Children()) {
        std::vector<std::string> below = DescribeTree(scene, *child);
        lines.insert(lines.end(), below.begin(), below.end());
    }
    return lines;
}

std::vector<std::string> DescribeAll(const Scene& scene) {
    std::vector<std::string> lines;
    for (ObjectId id : scene.ObjectsInCreationOrder()) {
        lines.push_back(Describe(scene, *scene.Get(id)));
    }
    return lines;
}

SceneObject* Level(const Scene& scene, const char* name) {
    return scene.Roots()[1]->FindChild(name);
}

class DeferredContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Get().Register<Journal>();
        ComponentRegistry::Get().Register<Switcher>();
        Fresh();
    }

    /// A newly read file and its first build.
    void Fresh() {
        Journal::Log().clear();
        std::string error;
        file_ = SceneFile::Parse(kLevels, "levels.json", error);
        ASSERT_NE(file_, nullptr) << error;
        first_ = Load(error);
        ASSERT_NE(first_, nullptr) << error;
    }
    void TearDown() override { Engine().scene = nullptr; }

    std::unique_ptr<Scene> Load(std::string& error) {
        auto scene = std::make_unique<Scene>();
        Engine().scene = scene.get();
        if (!file_->Build(*scene, error)) {
            return nullptr;
        }
        return scene;
    }

    std::unique_ptr<Scene> Rebuild() {
        std::string error;
        std::unique_ptr<Scene> scene = Load(error);
        EXPECT_NE(scene, nullptr) << error;
        return scene;
    }

    std::unique_ptr<SceneFile> file_;
    std::unique_ptr<Scene> first_;  // built whole, as the first build of a file always is
};

TEST_F(DeferredContentTest, ARebuildLeavesTheContentOfInactiveCopiesForLater) {
    for (const char* name : {"Level_01", "Level_02", "Level_03"}) {
        EXPECT_FALSE(Level(*first_, name)->HasDeferredContent()) << name;
    }
    std::unique_ptr<Scene> again = Rebuild();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Level(*again, "Level_01")->HasDeferredContent());
    EXPECT_TRUE(Level(*again, "Level_02")->HasDeferredContent());
    EXPECT_FALSE(Level(*again, "Level_03")->HasDeferredContent())
        << "the manager's reference into it was followed at load";
    EXPECT_LT(again->ComponentsOfType(TypeIdOf<Journal>()).size(),
              first_->ComponentsOfType(TypeIdOf<Journal>()).size());
    // Everything built at load carries the numbers and fields of the whole build.
    EXPECT_EQ(DescribeTree(*again, *again->Roots()[0]), DescribeTree(*first_, *first_->Roots()[0]));
    EXPECT_EQ(DescribeTree(*again, *again->Roots()[2]), DescribeTree(*first_, *first_->Roots()[2]));
    EXPECT_TRUE(Level(*again, "Level_01")->HasDeferredContent()) << "comparing built nothing";
}

TEST_F(DeferredContentTest, ContentBuiltWhenFirstNeededMatchesTheWholeBuild) {
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> needs = {
        {"switched on", [](Scene& scene) { Level(scene, "Level_02")->SetActive(true); }},
        {"a child looked up", [](Scene& scene) { Level(scene, "Level_02")->FindChild("End"); }},
        {"a component asked for",
         [](Scene& scene) { Level(scene, "Level_02")->GetComponent<Journal>(); }},
        {"a copy made", [](Scene& scene) { scene.Destroy(scene.Copy(*Level(scene, "Level_02"))); }},
    };
    for (const auto& [need, meet] : needs) {
        SCOPED_TRACE(need);
        Fresh();
        std::unique_ptr<Scene> again = Rebuild();
        ASSERT_NE(again, nullptr);
        // Objects made in play before the content is built keep the numbers they had.
        first_->CreateObject("Spawned");
        again->CreateObject("Spawned");
        meet(*first_);
        meet(*again);
        EXPECT_FALSE(Level(*again, "Level_02")->HasDeferredContent());
        EXPECT_TRUE(Level(*again, "Level_01")->HasDeferredContent()) << "only what was needed";
        EXPECT_EQ(DescribeTree(*again, *Level(*again, "Level_02")),
                  DescribeTree(*first_, *Level(*first_, "Level_02")));
        EXPECT_EQ(DescribeAll(*again), DescribeAll(*first_))
            << "listing every object builds the rest";
        EXPECT_FALSE(Level(*again, "Level_01")->HasDeferredContent());
    }
}

TEST_F(DeferredContentTest, ContentBuiltDuringTheUpdatesRunsInTheWholeBuildsOrder) {
    auto play = [](Scene& scene) {
        Engine().scene = &scene;
        Journal::Log().clear();
        scene.RunUpdates();
        scene.RunUpdates();
        return Journal::Log();
    };
    std::vector<std::string> whole = play(*first_);
    std::unique_ptr<Scene> again = Rebuild();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(Level(*again, "Level_02")->HasDeferredContent());
    std::vector<std::string> deferred = play(*again);
    EXPECT_EQ(deferred, whole);
    EXPECT_NE(std::find(whole.begin(), whole.end(), "l2:update"), whole.end())
        << "the switcher woke the level in the first pass";
}

// A record of the whole check lets a file's very first build leave the levels for later, as
// every later build does, with the numbers, fields and warnings of the whole build.
TEST_F(DeferredContentTest, ATakenRecordLetsTheFirstBuildLeaveLevelsForLater) {
    std::string record = file_->CheckRecord();
    ASSERT_NE(record, "");
    std::string error;
    std::unique_ptr<SceneFile> fresh = SceneFile::Parse(kLevels, "levels.json", error);
    ASSERT_NE(fresh, nullptr) << error;
    EXPECT_EQ(fresh->CheckRecord(), "") << "nothing is checked before a build";
    ASSERT_TRUE(fresh->TakeCheckRecord(record, "levels.check.txt"));
    EXPECT_EQ(fresh->CheckRecord(), record);
    auto scene = std::make_unique<Scene>();
    Engine().scene = scene.get();
    std::vector<std::string> warnings;
    ASSERT_TRUE(fresh->Build(*scene, error, &warnings)) << error;
    EXPECT_TRUE(Level(*scene, "Level_01")->HasDeferredContent());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(DescribeAll(*scene), DescribeAll(*first_));
}

TEST_F(DeferredContentTest, ARecordForOtherTextOrDamagedIsRefusedAndTheWholeFileChecked) {
    const std::string record = file_->CheckRecord();
    auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = record;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string record;
        std::string text;
        const char* expected;
    } cases[] = {
        {"other text", record, std::string(kLevels) + " ", "made for other text"},
        {"a count changed", changed("defer 3 ", "defer 4 "), kLevels, "damaged"},
        {"a line garbled", changed("\ndefer 2 ", "\n#"), kLevels, "damaged"},
        {"cut short", record.substr(0, record.size() - 3), kLevels, "damaged"},
        {"another loader", changed("check 1", "check 0"), kLevels, "another version of the loader"},
        {"no record at all", "{}", kLevels, "not a check record"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        std::string error;
        std::unique_ptr<SceneFile> file = SceneFile::Parse(test.text, "levels.json", error);
        ASSERT_NE(file, nullptr) << error;
        EXPECT_FALSE(file->TakeCheckRecord(test.record, "levels.check.txt"));
        Scene scene;
        Engine().scene = &scene;
        std::vector<std::string> warnings;
        ASSERT_TRUE(file->Build(scene, error, &warnings)) << error;
        EXPECT_FALSE(Level(scene, "Level_01")->HasDeferredContent()) << "checked whole";
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind("warning: levels.check.txt: ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(test.expected), std::string::npos) << warnings[0];
        warnings.clear();
        Scene again;
        Engine().scene = &again;
        ASSERT_TRUE(file->Build(again, error, &warnings)) << error;
        EXPECT_TRUE(warnings.empty()) << "told once";
    }
}

TEST_F(DeferredContentTest, AFaultInsideALevelFailsEveryLoadTheSameWay) {
    std::string bad = kLevels;
    bad.replace(bad.find("\"count\": 2"), 10, "\"count\": \"two\"");
    std::string error;
    std::unique_ptr<SceneFile> file = SceneFile::Parse(bad, "levels.json", error);
    ASSERT_NE(file, nullptr) << error;
    std::vector<std::string> errors;
    for (int load = 0; load < 2; ++load) {
        Scene scene;
        Engine().scene = &scene;
        error.clear();
        EXPECT_FALSE(file->Build(scene, error));
        errors.push_back(error);
    }
    EXPECT_NE(errors[0].find("levels.json: objects[1].children[1]"), std::string::npos)
        << errors[0];
    EXPECT_EQ(errors[1], errors[0]) << "a failed load leaves nothing for a later one to skip";
}

}  // namespace
}  // namespace hop
