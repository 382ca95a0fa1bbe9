#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameHarness.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/SoundNames.h"

namespace hop::test {
namespace {

using nlohmann::ordered_json;

/// Where each button of the presentation scene sits, as fractions of the screen (540 x 960),
/// laid out like the game's own screens: the start button is the whole screen, the options
/// screen's backdrop (from the fixture) covers everything beneath it, and the game screen also
/// gets an options button.
struct Rect {
    const char* button;
    float x, y, width, height;
};
constexpr Rect kLayout[] = {
    {"StartScreen", 0.0f, 0.0f, 1.0f, 1.0f},        {"OptionsButton", 0.8f, 0.0f, 0.2f, 0.1f},
    {"AudioTickBtn", 0.6f, 0.34f, 0.2f, 0.08f},     {"AudioCloseBtn", 0.6f, 0.34f, 0.2f, 0.08f},
    {"VibrationTickBtn", 0.6f, 0.46f, 0.2f, 0.08f}, {"VibrationCloseBtn", 0.6f, 0.46f, 0.2f, 0.08f},
    {"CloseButton", 0.3f, 0.66f, 0.4f, 0.08f},      {"RetryButton", 0.25f, 0.72f, 0.5f, 0.1f},
    {"NextButton", 0.25f, 0.72f, 0.5f, 0.1f},
};
/// Where the start screen's "Tap to play" reads, under the options screen's close button.
constexpr ScreenPoint kStart{270, 720};
constexpr ScreenPoint kOptions{500, 40};
constexpr ScreenPoint kSoundSwitch{378, 365};
constexpr ScreenPoint kVibrationSwitch{378, 480};
constexpr ScreenPoint kClose{270, 672};
constexpr ScreenPoint kPlayAgain{270, 720};
/// Off every button of every screen but the start screen's (and on the options backdrop).
constexpr ScreenPoint kOffButtons{100, 560};

void PlaceButtons(ordered_json& object) {
    for (const Rect& rect : kLayout) {
        if (object["name"] != rect.button || !object.contains("components")) {
            continue;
        }
        for (ordered_json& component : object["components"]) {
            if (component["type"] == "Button") {
                component["fields"].update(
                    {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}});
            }
        }
    }
    if (!object.contains("children")) {
        return;
    }
    for (ordered_json& child : object["children"]) {
        PlaceButtons(child);
    }
}

std::string SceneWithPlacedButtons() {
    ordered_json scene = ordered_json::parse(PresentationScene());
    for (ordered_json& object : scene["objects"]) {
        if (object["name"] != "Canvas") {
            continue;
        }
        for (ordered_json& screen : object["children"]) {
            if (screen["name"] == "GameScreen") {
                screen["children"].push_back(
                    {{"name", "OptionsButton"},
                     {"components",
                      {{{"type", "Button"},
                        {"fields",
                         {{"target", "/GameManager"}, {"operation", "OpenOptionsScreen"}}}}}}});
            }
        }
        PlaceButtons(object);
    }
    return scene.dump();
}

/// How the press reaches the input: a window's (its release held for the next frame) or a
/// script's (down and up in one frame).
enum class Source { Device, Script };

struct Pressed {
    Pressed() : game(SceneWithPlacedButtons()) { game.Frames(1); }

    void Press(ScreenPoint at, Source source) {
        Input& input = game.GetRuntime().GetInput();
        if (source == Source::Device) {
            input.DevicePointerDown(at);
            input.DevicePointerUp(at);
        } else {
            input.QueuePointerDown(at);
            input.QueuePointerUp(at);
        }
        game.Frames(2);
    }
    int BlocksPlaced() {
        int placed = 0;
        for (const Event& sound : EventsOf(game.GetRuntime().Events(), EventKind::Sound)) {
            placed += sound.name == kStackingSound;
        }
        return placed;
    }
    bool Shown(const char* path) { return ObjectAt(game.GetScene(), path)->ActiveSelf(); }
    bool Started() { return game.Find<GameManager>()->isGameStarted; }
    size_t Reloads() { return EventsOf(game.GetRuntime().Events(), EventKind::Reload).size(); }

    GameHarness game;
};

void OnStartScreen(Pressed&) {}
void OnStartScreenWithOptionsOpen(Pressed& run) {
    run.game.Click("OpenOptionsScreen");
}
void Stacking(Pressed& run) {
    run.game.Click("StartGame");
    run.game.Tap();
    run.game.Frames(5);
}
void StackingWithOptionsOpen(Pressed& run) {
    Stacking(run);
    run.game.Click("OpenOptionsScreen");
}
/// The outcome came while the block still slides: the end screen shows over a live tower.
void OnFailScreen(Pressed& run) {
    Stacking(run);
    run.game.Find<PlayerController>()->SetFailCase();
    run.game.Frames(130);
}
void OnWonScreen(Pressed& run) {
    Stacking(run);
    run.game.Find<PlayerController>()->SetVictoryCase();
    run.game.Frames(130);
}

struct PressCase {
    const char* name;
    void (*phase)(Pressed&);
    ScreenPoint at;
    /// Blocks the press places: 0 on a button or backdrop, 1 where stacking takes it.
    int blocks;
    /// What the press should have done besides.
    bool (*done)(Pressed&);
};

bool OptionsShown(Pressed& r) {
    return r.Shown("Canvas/OptionsScreen");
}
bool SoundUntouched(Pressed& r) {
    return r.game.store.GetInt("SoundEffectsStatusCount") == 0;
}

// Each button and the options backdrop pressed in each phase: the topmost screen under the press
// takes it, and nothing beneath reacts.
TEST(ButtonPressTest, APressBelongsToTheTopmostScreenUnderItAndNothingBeneathReacts) {
    const PressCase cases[] = {
        {"start button", OnStartScreen, kStart, 0, [](Pressed& r) { return r.Started(); }},
        {"anywhere on the start screen", OnStartScreen, kOffButtons, 0,
         [](Pressed& r) { return r.Started() && !OptionsShown(r); }},
        {"options on the start screen", OnStartScreen, kOptions, 0,
         [](Pressed& r) { return OptionsShown(r) && !r.Started(); }},
        {"close over the start button", OnStartScreenWithOptionsOpen, kClose, 0,
         [](Pressed& r) { return !OptionsShown(r) && !r.Started(); }},
        {"backdrop over the start button", OnStartScreenWithOptionsOpen, kStart, 0,
         [](Pressed& r) { return OptionsShown(r) && !r.Started() && SoundUntouched(r); }},
        {"backdrop over the options button", OnStartScreenWithOptionsOpen, kOptions, 0,
         [](Pressed& r) { return OptionsShown(r) && !r.Started(); }},
        {"sound switch over the start screen", OnStartScreenWithOptionsOpen, kSoundSwitch, 0,
         [](Pressed& r) { return !SoundUntouched(r) && !r.Started(); }},
        {"options while stacking", Stacking, kOptions, 0, OptionsShown},
        {"off the buttons while stacking", Stacking, kOffButtons, 1,
         [](Pressed& r) { return !OptionsShown(r); }},
        {"sound switch", StackingWithOptionsOpen, kSoundSwitch, 0,
         [](Pressed& r) { return r.game.store.GetInt("SoundEffectsStatusCount") == 1; }},
        {"vibration switch", StackingWithOptionsOpen, kVibrationSwitch, 0,
         [](Pressed& r) { return r.game.store.GetInt("VibrationEffectsStatusCount") == 1; }},
        {"close", StackingWithOptionsOpen, kClose, 0, [](Pressed& r) { return !OptionsShown(r); }},
        {"backdrop while stacking", StackingWithOptionsOpen, kOffButtons, 0,
         [](Pressed& r) { return OptionsShown(r) && SoundUntouched(r); }},
        {"play again on the fail screen", OnFailScreen, kPlayAgain, 0,
         [](Pressed& r) { return r.Reloads() == 1; }},
        {"off the buttons of the fail screen", OnFailScreen, kOffButtons, 1,
         [](Pressed& r) { return r.Reloads() == 0; }},
        {"next on the win screen", OnWonScreen, kPlayAgain, 0,
         [](Pressed& r) { return r.Reloads() == 1; }},
        {"off the buttons of the win screen", OnWonScreen, kOffButtons, 1,
         [](Pressed& r) { return r.Reloads() == 0; }},
    };
    for (const PressCase& c : cases) {
        for (Source source : {Source::Device, Source::Script}) {
            const char* from = source == Source::Device ? "device" : "script";
            Pressed run;
            c.phase(run);
            int before = run.BlocksPlaced();
            run.Press(c.at, source);
            EXPECT_EQ(run.BlocksPlaced() - before, c.blocks) << c.name << ", " << from;
            EXPECT_TRUE(c.done(run)) << c.name << ", " << from;
        }
    }
}

}  // namespace
}  // namespace hop::test
