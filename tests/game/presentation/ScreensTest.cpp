/*
 * Follows the game's screens from loading to the end of a level and back, in the scene that
 * PresentationScene builds. A test stores starting values, runs frames and triggers an outcome or
 * a button, then checks both the active flags of the screen objects and the screen reports in the
 * event log. Started covers the common opening, loading the scene and pressing start, which
 * already leaves two reports in the log. Tests that count reports have to include those two.
 */
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/UIManager.h"

namespace hop::test {
namespace {

using Presets = std::vector<std::pair<std::string, int32_t>>;

// Both paths follow the names in the canvas text of PresentationScene.
constexpr const char* kLevelLabel = "Canvas/GameScreen/LevelText";
constexpr const char* kTotalLabel = "Canvas/GameScreen/DiamondObject/Counter/Total";

/// The presentation scene, started: its first frame has run and the start button was pressed.
struct Started {
    // The presets are stored values handed to the harness with the scene, so the first frame
    // already sees them.
    explicit Started(const Presets& presets = {}) : game(PresentationScene(), presets) {
        game.Frames(1);
        game.Click("StartGame");
    }
    Scene& GetScene() { return game.GetScene(); }
    // Reads the object's own active flag. The path must exist, since the result of the lookup is
    // used unchecked.
    bool Shown(const char* path) { return ObjectAt(GetScene(), path)->ActiveSelf(); }
    std::vector<Event> Screens() { return EventsOf(game.GetRuntime().Events(), kScreenReport); }

    GameHarness game;
};

// The labels have to be filled in while their screen is still inactive, so that the right numbers
// are there when it appears. The case without presets is a first run with nothing stored.
TEST(ScreensTest, HudShowsStoredLevelNumberAndDiamondTotalOnStart) {
    struct Case {
        Presets presets;
        const char* level;
        const char* total;
    };
    const Case cases[] = {{{}, "Level 1", "0"},
                          {{{"UI_LevelCount", 12}, {"DiamondCount", 40}}, "Level 12", "40"}};
    for (const Case& c : cases) {
        GameHarness game(PresentationScene(), c.presets);
        game.Frames(1);
        EXPECT_FALSE(ObjectAt(game.GetScene(), "Canvas/GameScreen")->ActiveSelf());
        EXPECT_EQ(LabelAt(game.GetScene(), kLevelLabel), c.level) << "written while hidden";
        EXPECT_EQ(LabelAt(game.GetScene(), kTotalLabel), c.total);
    }
}

// Calls the two routines directly, with no victory or failure before them, so neither may open its
// screen.
TEST(ScreensTest, EndScreenRoutineWithItsFlagFalseChangesNothing) {
    Started run;
    auto* ui = run.game.Find<UIManager>();
    ui->OpenWonScreen();
    ui->OpenFailScreen();
    // Far more than the 120 frames an end screen waits, so one that was merely delayed would have
    // shown by now.
    run.game.Frames(300);
    EXPECT_TRUE(run.Shown("Canvas/GameScreen"));
    EXPECT_FALSE(run.Shown("Canvas/WonScreen"));
    EXPECT_FALSE(run.Shown("Canvas/FailScreen"));
    EXPECT_EQ(LabelAt(run.GetScene(), "Canvas/WonScreen/DiamondObject/Earned"), "");
    EXPECT_EQ(run.Screens().size(), 2u) << "only the start button's two changes";
}

// With 50 diamonds stored, a win on level 3 earns 30 and the total reads 80; a failure earns 0 and
// leaves 50. Both labels change at once, long before the end screen is visible.
TEST(ScreensTest, OutcomeHidesHudAtOnceAndShowsEndScreenTwoSecondsLater) {
    struct Case {
        bool won;
        const char* screen;
        const char* field;
        const char* earned;
        const char* total;
    };
    const Case cases[] = {{true, "WonScreen", "wonScreen", "30", "80"},
                          {false, "FailScreen", "failScreen", "0", "50"}};
    for (const Case& c : cases) {
        // Each case gets a run of its own, so stored values and reports do not carry over from the
        // win to the failure.
        Started run({{"LevelCount", 3}, {"UI_LevelCount", 3}, {"DiamondCount", 50}});
        auto* player = run.game.Find<PlayerController>();
        c.won ? player->SetVictoryCase() : player->SetFailCase();
        std::string path = std::string("Canvas/") + c.screen;
        EXPECT_FALSE(run.Shown("Canvas/GameScreen")) << c.screen;
        EXPECT_EQ(LabelAt(run.GetScene(), path + "/DiamondObject/Earned"), c.earned);
        EXPECT_EQ(LabelAt(run.GetScene(), kTotalLabel), c.total) << "banked plus earned";
        // The label keeps the number of the level just played, even after a win; the next number
        // appears with the reload.
        EXPECT_EQ(LabelAt(run.GetScene(), kLevelLabel), "Level 3") << "the level played";
        // Two checks pin the delay to the frame: still hidden after 119 frames, shown after the
        // 120th, which is two seconds at 60 frames a second.
        run.game.Frames(119);
        EXPECT_FALSE(run.Shown(path.c_str())) << c.screen;
        run.game.Frames(1);
        EXPECT_TRUE(run.Shown(path.c_str())) << c.screen;

        std::vector<Event> screens = run.Screens();
        ASSERT_EQ(screens.size(), 4u) << c.screen;
        // The first pair comes from the start button and the second from the outcome, so the order
        // of the reports is checked along with their content.
        const std::pair<const char*, bool> expected[] = {
            {"startScreen", false}, {"gameScreen", true}, {"gameScreen", false}, {c.field, true}};
        for (size_t i = 0; i < screens.size(); ++i) {
            EXPECT_EQ(screens[i].Text("field"), expected[i].first) << i;
            EXPECT_EQ(screens[i].Flag("shown"), expected[i].second) << i;
        }
        EXPECT_EQ(screens[3].Text("name"), c.screen);
        EXPECT_EQ(screens[3].frame - screens[2].frame, 120);
    }
}

// Starts from a stored level 2, where a win must lead to level 3 and a failure back to level 2.
// The numbers are read after the reload, so they show what was stored and not what was left in a
// label.
TEST(ScreensTest, PlayAgainReloadsWithNextLevelAfterWinAndSameAfterFailure) {
    struct Case {
        bool won;
        const char* level;
    };
    for (const Case& c : {Case{true, "Level 3"}, Case{false, "Level 2"}}) {
        Started run({{"LevelCount", 2}, {"UI_LevelCount", 2}});
        auto* player = run.game.Find<PlayerController>();
        c.won ? player->SetVictoryCase() : player->SetFailCase();
        // Lets the end screen open first, because its button is the one pressed next.
        run.game.Frames(120);
        run.game.Click("OpenAgain");
        ASSERT_EQ(EventsOf(run.game.GetRuntime().Events(), EventKind::Reload).size(), 1u);
        // The reloaded scene needs a frame of its own before its label is written and can be read.
        run.game.Frames(1);
        EXPECT_EQ(LabelAt(run.GetScene(), kLevelLabel), c.level);
        EXPECT_TRUE(run.Shown("Canvas/StartScreen")) << "a fresh load";
        // Looks the manager up again after the reload instead of keeping a pointer from before it.
        EXPECT_FALSE(run.game.Find<GameManager>()->isGameFinished);
    }
}

// Uses real pointer input instead of Click, so the button's rectangle takes part. On a 540 by 960
// screen the button covers x 432 to 540 and y 0 to 96: (270, 480) misses it and (500, 40) hits it.
TEST(ScreensTest, OptionsScreenOpensOnPointerReleaseOverItsButtonAndClosesOnClose) {
    GameHarness game(PresentationScene());
    game.Frames(1);
    Input& input = game.GetRuntime().GetInput();
    input.QueuePointerDown({270, 480});
    input.QueuePointerUp({270, 480});
    game.Frames(1);
    EXPECT_FALSE(ObjectAt(game.GetScene(), "Canvas/OptionsScreen")->ActiveSelf())
        << "released away from the button";
    // Press and release are queued together and handled within the one frame that follows.
    input.QueuePointerDown({500, 40});
    input.QueuePointerUp({500, 40});
    game.Frames(1);
    EXPECT_TRUE(ObjectAt(game.GetScene(), "Canvas/OptionsScreen")->ActiveSelf());
    EXPECT_FALSE(game.Find<GameManager>()->isGameStarted) << "the options button is not start";
    game.Click("CloseOptionsScreen");
    EXPECT_FALSE(ObjectAt(game.GetScene(), "Canvas/OptionsScreen")->ActiveSelf());
    std::vector<Event> screens = EventsOf(game.GetRuntime().Events(), kScreenReport);
    // One report for opening and one for closing; a press that had also started the game would
    // have added more.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].Text("name"), "OptionsScreen");
    EXPECT_EQ(screens[0].Text("field"), "optionsScreen");
    EXPECT_TRUE(screens[0].Flag("shown"));
    EXPECT_FALSE(screens[1].Flag("shown"));
}

}  // namespace
}  // namespace hop::test
