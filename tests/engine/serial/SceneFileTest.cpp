#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTestComponents.h"
#include "engine/serial/SceneFile.h"

namespace hop {
namespace {

using test::Journal;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Get().Register<Journal>();
        Engine().scene = &scene;
        Journal::Log().clear();
    }
    void TearDown() override { Engine().scene = nullptr; }

    bool Build(const std::string& json, std::string& error) {
        std::unique_ptr<SceneFile> file = SceneFile::Parse(json, "test.json", error);
        return file && file->Build(scene, error);
    }

    Scene scene;
};

TEST_F(SceneFileTest, BuildsTreeFieldsAndForwardReferences) {
    std::string error;
    ASSERT_TRUE(Build(R"({
      "objects": [
        {"name": "Manager", "components": [
          {"type": "Journal", "fields": {"tag": "m", "count": 3, "target": "/Levels/Level_01/End",
                                         "peer": "/Levels/Level_01/End"}}]},
        {"name": "Levels", "children": [
          {"name": "Level_01", "active": false, "position": [1, 2, 3], "euler": [0, 90, 0],
           "children": [{"name": "End", "scale": [2, 1, 2],
                         "components": [{"type": "Journal", "fields": {"tag": "end"}}]}]}]}
      ]})",
                      error))
        << error;
    SceneObject* manager = scene.Find("Manager");
    ASSERT_NE(manager, nullptr);
    auto* journal = manager->GetComponent<Journal>();
    EXPECT_EQ(journal->count, 3);
    ASSERT_NE(journal->target.Get(), nullptr);
    EXPECT_EQ(journal->target->Path(), "/Levels/Level_01/End");
    EXPECT_EQ(journal->peer.Get(), journal->target->GetComponent<Journal>());
    EXPECT_EQ(scene.Find("End"), nullptr) << "inactive level is skipped by lookups";
    EXPECT_NEAR(journal->target->LossyScale().x, 2.0f, 1e-6f);
    EXPECT_EQ(Journal::Log(), std::vector<std::string>{"m:awake"});
}

TEST_F(SceneFileTest, PlacedTemplateTakesOverridesAndPointsAtItsOwnParts) {
    std::string error;
    ASSERT_TRUE(Build(R"({
      "templates": [
        {"name": "Level", "components": [
           {"type": "Journal", "fields": {"tag": "level", "count": 1, "target": "#Level/End"}}],
         "children": [{"name": "End", "position": [0, 0, 40]}]}
      ],
      "objects": [
        {"name": "Levels", "children": [
          {"instance": "#Level", "name": "Level_01"},
          {"instance": "#Level", "name": "Level_02", "overrides": {
             "": {"Journal": {"count": 5}},
             "End": {"position": [0, 0, 60]}}}]}
      ]})",
                      error))
        << error;
    SceneObject* second = scene.Find("Level_02");
    ASSERT_NE(second, nullptr);
    auto* journal = second->GetComponent<Journal>();
    EXPECT_EQ(journal->count, 5);
    EXPECT_EQ(journal->target->Path(), "/Levels/Level_02/End");
    EXPECT_FLOAT_EQ(journal->target->Position().z, 60.0f);
    auto* first = scene.Find("Level_01")->GetComponent<Journal>();
    EXPECT_EQ(first->count, 1);
    EXPECT_FLOAT_EQ(first->target->Position().z, 40.0f);
}

TEST_F(SceneFileTest, OverrideAddsChildrenThatReferencesReach) {
    std::string error;
    ASSERT_TRUE(Build(R"({
      "templates": [
        {"name": "Squad", "children": [{"name": "Unit"}, {"name": "Unit2"}]},
        {"name": "Level", "components": [{"type": "Journal", "fields": {"target": "#Level/End"}}],
         "children": [{"name": "End", "children": [{"name": "Flag"}]}]}
      ],
      "objects": [
        {"name": "Levels", "children": [
          {"instance": "#Level", "name": "Level_01"},
          {"instance": "#Level", "name": "Level_02", "overrides": {
             "": {"Journal": {"target": "#Level/End/Brutes/Unit2"}},
             "End": {"children": [{"instance": "#Squad", "name": "Brutes"}, {"name": "Stand"}]}}}]}
      ]})",
                      error))
        << error;
    const SceneObject* end = scene.Find("Level_02")->FindChild("End");
    ASSERT_EQ(end->ChildCount(), 3u);
    EXPECT_EQ(end->Child(0)->Name(), "Flag") << "the template's own children come first";
    EXPECT_EQ(end->Child(2)->Name(), "Stand");
    auto* journal = scene.Find("Level_02")->GetComponent<Journal>();
    EXPECT_EQ(journal->target->Path(), "/Levels/Level_02/End/Brutes/Unit2");
    EXPECT_EQ(scene.Find("Level_01")->FindChild("End")->ChildCount(), 1u)
        << "another copy of the template is left as it was";
}

// A copy placed inside a copy rewrites references twice: the inner entry's own values, which
// sit in the outer template, point into the outer copy, and the inner template's point into
// the inner copy. Both a copy that changes only its root and one whose overrides reach a child.
TEST_F(SceneFileTest, CopiesPlacedInsideCopiesPointIntoTheirOwnCopies) {
    std::string error;
    ASSERT_TRUE(Build(R"({
      "templates": [
        {"name": "Unit", "components": [{"type": "Journal", "fields": {"target": "#Unit"}}]},
        {"name": "Rider", "children": [
           {"name": "Horse", "components": [{"type": "Journal", "fields": {"target": "#Rider"}}]}]},
        {"name": "Squad", "children": [
           {"instance": "#Unit", "name": "Unit_1",
            "overrides": {"": {"Journal": {"peer": "#Squad/Flag", "count": 2}}}},
           {"instance": "#Rider", "name": "Rider_1",
            "overrides": {"Horse": {"Journal": {"peer": "#Squad/Flag"}}}},
           {"name": "Flag", "components": [{"type": "Journal", "fields": {"tag": "flag"}}]}]}
      ],
      "objects": [
        {"name": "Army", "children": [
          {"instance": "#Squad", "name": "Left"},
          {"instance": "#Squad", "name": "Right", "overrides": {"": {"position": [4, 0, 0]}}}]}
      ]})",
                      error))
        << error;
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        const SceneObject* squad = scene.Find(side);
        ASSERT_NE(squad, nullptr);
        const auto* flag = squad->FindChild("Flag")->GetComponent<Journal>();
        const auto* unit = squad->FindChild("Unit_1")->GetComponent<Journal>();
        EXPECT_EQ(unit->target->Path(), std::string("/Army/") + side + "/Unit_1");
        EXPECT_EQ(unit->peer.Get(), flag);
        EXPECT_EQ(unit->count, 2);
        const auto* horse =
            squad->FindChild("Rider_1")->FindChild("Horse")->GetComponent<Journal>();
        EXPECT_EQ(horse->target->Path(), std::string("/Army/") + side + "/Rider_1");
        EXPECT_EQ(horse->peer.Get(), flag);
    }
    EXPECT_FLOAT_EQ(scene.Find("Right")->Position().x, 4.0f);
}

TEST_F(SceneFileTest, ErrorsNameTheirJsonPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [)", "test.json: malformed JSON"},
        {R"({"objects": [{"components": []}]})", "objects[0]: missing \"name\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "objects[0].components[0].type: unknown component \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Journal",
            "fields": {"count": "three"}}]}]})",
         "objects[0].components[0].fields.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Journal",
            "fields": {"target": "/Missing"}}]}]})",
         "objects[0].components[0].fields.target: reference \"/Missing\" names no object"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
            {"type": "Journal", "fields": {"speed": 1}}]}]}]})",
         "objects[0].children[0].components[0].fields.speed: no such field on Journal"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "objects[0].position: expected [x, y, z]"},
        {R"({"objects": [{"instance": "#Ghost", "name": "A"}]})",
         "objects[0].instance: no template named \"Ghost\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "objects[0].colour: unknown key"},
        {R"({"templates": [{"name": "T"}], "objects": [{"instance": "#T", "name": "A",
            "overrides": {"": {"children": {"name": "B"}}}}]})",
         "objects[0].overrides.\"\".children: expected a list of objects to add"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Build(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hop
