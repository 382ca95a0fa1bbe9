/*
 * Builds the scene the presentation tests load and gives them ways to read the result.
 * PresentationScene parses the tower scene's JSON, swaps its two plain screens for the canvas in
 * kCanvas, moves the sound catalogue onto its own object and adds the objects of kOthers and the
 * ring. The scene is text from start to end, so the harness loads it like any other. Once a run is
 * going, the EventsOf overloads filter its event log, while ObjectAt and LabelAt look into the
 * live scene by path.
 */
#include "game/presentation/PresentationScene.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/TowerScene.h"

namespace hop::test {

namespace {

using nlohmann::ordered_json;

// Object names here are also the paths used by the UIManager fields below, by kOthers and by the
// tests, so a rename has to be made in each of them. The options button has its own rectangle
// because a test presses it by pixel: on a 540 by 960 screen it spans x 432 to 540 and y 0 to 96.
// The other buttons carry no rectangle and are worked through their operation names.
constexpr const char* kCanvas = R"({"name": "Canvas", "children": [
  {"name": "StartScreen", "components": [
    {"type": "Button", "fields": {"target": "/GameManager", "operation": "StartGame"}}],
   "children": [
    {"name": "OptionsButton", "components": [{"type": "Button", "fields": {
      "target": "/GameManager", "operation": "OpenOptionsScreen",
      "x": 0.8, "y": 0.0, "width": 0.2, "height": 0.1}}]}]},
  {"name": "GameScreen", "active": false, "children": [
    {"name": "LevelText", "components": [{"type": "Text"}]},
    {"name": "DiamondObject", "children": [
      {"name": "Counter", "children": [{"name": "Total", "components": [{"type": "Text"}]}]}]}]},
  {"name": "OptionsScreen", "active": false, "components": [
    {"type": "Panel", "fields": {"width": 1, "height": 1, "catchesPresses": true}}],
   "children": [
    {"name": "AudioTickBtn", "components": [{"type": "Button", "fields": {
      "target": "/OptionsManager", "operation": "ChangeStatusOfSoundEffects"}}]},
    {"name": "AudioCloseBtn", "active": false, "components": [{"type": "Button", "fields": {
      "target": "/OptionsManager", "operation": "ChangeStatusOfSoundEffects"}}]},
    {"name": "VibrationTickBtn", "components": [{"type": "Button", "fields": {
      "target": "/OptionsManager", "operation": "ChangeStatusOfVibrationEffects"}}]},
    {"name": "VibrationCloseBtn", "active": false, "components": [{"type": "Button", "fields": {
      "target": "/OptionsManager", "operation": "ChangeStatusOfVibrationEffects"}}]},
    {"name": "CloseButton", "components": [{"type": "Button", "fields": {
      "target": "/GameManager", "operation": "CloseOptionsScreen"}}]}]},
  {"name": "FailScreen", "active": false, "children": [
    {"name": "DiamondObject", "children": [
      {"name": "Icon"}, {"name": "Earned", "components": [{"type": "Text"}]}]},
    {"name": "RetryButton", "components": [{"type": "Button", "fields": {
      "target": "/GameManager", "operation": "OpenAgain"}}]}]},
  {"name": "WonScreen", "active": false, "children": [
    {"name": "DiamondObject", "children": [
      {"name": "Icon"}, {"name": "Earned", "components": [{"type": "Text"}]}]},
    {"name": "NextButton", "components": [{"type": "Button", "fields": {
      "target": "/GameManager", "operation": "OpenAgain"}}]}]}]})";

// The four button paths must match the children of OptionsScreen in kCanvas. The sky colours
// differ in red alone, so a test can tell which entry it sees from one channel: red 0.3 is entry
// 3.
constexpr const char* kOthers = R"([
  {"name": "OptionsManager", "components": [{"type": "OptionsManager", "fields": {
    "audioTickBtn": "/Canvas/OptionsScreen/AudioTickBtn",
    "audioCloseBtn": "/Canvas/OptionsScreen/AudioCloseBtn",
    "vibrationTickBtn": "/Canvas/OptionsScreen/VibrationTickBtn",
    "vibrationCloseBtn": "/Canvas/OptionsScreen/VibrationCloseBtn"}}]},
  {"name": "CameraManager", "components": [{"type": "CameraManager", "fields": {"colors": [
    [0, 0, 0], [0.1, 0, 0], [0.2, 0, 0], [0.3, 0, 0], [0.4, 0, 0], [0.5, 0, 0]]}}]},
  {"name": "Sky", "components": [{"type": "SkyBackdrop"}]}])";

}  // namespace

// Filters the tower scene's objects into a new list, appends the presentation's objects and writes
// the list back. Text in options.sounds that is not valid JSON makes the parse throw.
std::string PresentationScene(const PresentationOptions& options) {
    ordered_json scene = ordered_json::parse(TowerScene({.levels = 3}));
    // The clip that the default options give to each generated sound entry; an entry naming
    // another clip would need it added here.
    scene["clips"] = {{"Click", {{{"wave", "square"}, {"from", 2000}, {"seconds", 0.03}}}}};
    ordered_json& objects = scene["objects"];
    // Collected apart from the scene's own list, because erasing or appending while the loop walks
    // that list would invalidate its iterators.
    ordered_json kept = ordered_json::array();
    for (ordered_json& object : objects) {
        if (object["name"] == "StartScreen" || object["name"] == "GameScreen") {
            continue;  // replaced by the canvas
        }
        if (object["name"] == "GameManager") {
            ordered_json components = ordered_json::array();
            for (ordered_json& component : object["components"]) {
                if (component["type"] == "AudioManager") {
                    continue;  // the catalogue lives on its own object
                }
                if (component["type"] == "UIManager") {
                    // Replaces the whole fields object, so whatever the tower scene set on this
                    // component is dropped. It has to happen before the component is copied into
                    // the new list below.
                    component["fields"] = {{"startScreen", "/Canvas/StartScreen"},
                                           {"gameScreen", "/Canvas/GameScreen"},
                                           {"optionsScreen", "/Canvas/OptionsScreen"},
                                           {"failScreen", "/Canvas/FailScreen"},
                                           {"wonScreen", "/Canvas/WonScreen"}};
                }
                components.push_back(component);
            }
            object["components"] = components;
        }
        kept.push_back(object);
    }
    kept.push_back(ordered_json::parse(kCanvas));
    // In these brace lists, a list made up of pairs that start with a string becomes a JSON object
    // and other lists become arrays. The extra braces around the component keep "components" an
    // array of one object.
    kept.push_back(
        {{"name", "AudioManager"},
         {"components",
          {{{"type", "AudioManager"},
            {"fields",
             {{"mixerGroup", "Effects"}, {"sounds", ordered_json::parse(options.sounds)}}}}}}});
    // The parsed list lives as long as the loop, so an object can be edited in place before it is
    // copied.
    for (ordered_json& object : ordered_json::parse(kOthers)) {
        if (!options.options && object["name"] == "OptionsManager") {
            object.erase("components");  // the switches' buttons still point at the object
        }
        kept.push_back(object);
    }
    // The ring stands away from the origin and its children start at (9, 9, 9), off the circle, so
    // a test that finds them evenly spaced knows the locator moved them.
    ordered_json ring = {
        {"name", "Ring"},
        {"position", {5, 1, 5}},
        {"components", {{{"type", "ZombieLocator"}, {"fields", {{"radius", options.ringRadius}}}}}},
        {"children", ordered_json::array()}};
    for (int i = 0; i < options.ringChildren; ++i) {
        ring["children"].push_back(
            {{"name", "Zombie_" + std::to_string(i)}, {"position", {9, 9, 9}}});
    }
    kept.push_back(ring);
    // The reference points into the scene, so this assignment is what puts the new list into the
    // text returned below.
    objects = kept;
    return scene.dump();
}

std::vector<Event> EventsOf(const EventLog& log, EventKind kind) {
    std::vector<Event> found;
    for (const Event& event : log.All()) {
        if (event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

// Leaves the match to the event's own Is, where the other overload compares the kind.
std::vector<Event> EventsOf(const EventLog& log, std::string_view report) {
    std::vector<Event> found;
    for (const Event& event : log.All()) {
        if (event.Is(report)) {
            found.push_back(event);
        }
    }
    return found;
}

// Splits the path at each slash, matches the first name against the roots and goes down one child
// per further name. A leading slash would make the first name empty, so paths are written without
// one, unlike the references inside the scene text. Among roots of the same name the first wins.
SceneObject* ObjectAt(Scene& scene, const std::string& path) {
    std::stringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    SceneObject* node = nullptr;
    for (SceneObject* root : scene.Roots()) {
        if (root->Name() == part) {
            node = root;
            break;
        }
    }
    // A missing child makes node null and ends the walk, so a path broken halfway gives nullptr
    // and not the last object found.
    while (node && std::getline(parts, part, '/')) {
        node = node->FindChild(part);
    }
    return node;
}

// A missing object and an object without a Text both give the marker, which keeps them apart from
// a label that exists but holds no text.
std::string LabelAt(Scene& scene, const std::string& path) {
    SceneObject* object = ObjectAt(scene, path);
    Text* label = object ? object->GetComponent<Text>() : nullptr;
    return label ? label->text : "<none>";
}

}  // namespace hop::test
