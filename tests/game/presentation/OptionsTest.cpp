/*
 * Loads the presentation scene in a harness and checks how the sound and vibration options act on
 * the stored status, the tick and close buttons, the audio sources and the logged haptic and sound
 * events. A stored 0 or an empty store means on, and 1 means off. Tests change an option by a
 * click, a direct manager call, a preset or a write to the store, then read the result back
 * through the helpers of Loaded.
 */
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/OptionsManager.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/Vibrations.h"

namespace hop::test {
namespace {

using Presets = std::vector<std::pair<std::string, int32_t>>;

/// A loaded scene; the first frame has run every Start.
struct Loaded {
    // Presets go in with the harness, ahead of the first frame, so every Start already sees them.
    explicit Loaded(const Presets& presets = {}) : game(PresentationScene(), presets) {
        game.Frames(1);
    }
    // Reads the button's own switch, so the answer doesn't depend on the options screen being
    // open.
    bool Shown(const std::string& button) {
        return ObjectAt(game.GetScene(), "Canvas/OptionsScreen/" + button)->ActiveSelf();
    }
    // A sound without a source fails for either value, so a false answer for muted does not mean
    // that every source is audible.
    bool EverySource(bool muted) {
        for (const Sound& entry : game.Find<AudioManager>()->sounds) {
            if (!entry.source || entry.source->mute != muted) {
                return false;
            }
        }
        return true;
    }
    // Picks from the whole event log of the run, not just the latest frame, so the counts in the
    // tests add up from loading onwards.
    std::vector<Event> Of(EventKind kind) { return EventsOf(game.GetRuntime().Events(), kind); }

    GameHarness game;
};

TEST(OptionsTest, EmptyStoreShowsBothTicksAndLeavesEverythingOn) {
    Loaded run;
    EXPECT_TRUE(run.Shown("AudioTickBtn"));
    EXPECT_FALSE(run.Shown("AudioCloseBtn"));
    EXPECT_TRUE(run.Shown("VibrationTickBtn"));
    EXPECT_FALSE(run.Shown("VibrationCloseBtn"));
    EXPECT_TRUE(run.EverySource(false));
    // One event in total also shows that loading the scene requested no haptic by itself.
    run.game.Find<Vibrations>()->ShakePhoneSelectionImpact();
    EXPECT_EQ(run.Of(EventKind::Haptic).size(), 1u);
}

TEST(OptionsTest, EachSwitchButtonStoresOneThenZeroAndSwapsItsButtons) {
    struct Case {
        const char* operation;
        const char* key;
        const char* tick;
        const char* close;
        // Whether the first click mutes the sources; the vibration switch has to leave them alone.
        bool mutes;
    };
    const Case cases[] = {{"ChangeStatusOfSoundEffects", "SoundEffectsStatusCount", "AudioTickBtn",
                           "AudioCloseBtn", true},
                          {"ChangeStatusOfVibrationEffects", "VibrationEffectsStatusCount",
                           "VibrationTickBtn", "VibrationCloseBtn", false}};
    for (const Case& c : cases) {
        // A fresh game for each case, so the sound switch cannot leave anything behind for the
        // vibration case.
        Loaded run;
        run.game.Click("OpenOptionsScreen");
        run.game.Click(c.operation);
        EXPECT_EQ(run.game.store.GetInt(c.key), 1) << c.operation;
        EXPECT_FALSE(run.Shown(c.tick)) << c.operation;
        EXPECT_TRUE(run.Shown(c.close)) << c.operation;
        EXPECT_TRUE(run.EverySource(c.mutes)) << c.operation;
        run.game.Click(c.operation);  // now the close button takes the click
        EXPECT_EQ(run.game.store.GetInt(c.key), 0) << c.operation;
        EXPECT_TRUE(run.Shown(c.tick)) << c.operation;
        EXPECT_FALSE(run.Shown(c.close)) << c.operation;
        EXPECT_TRUE(run.EverySource(false)) << c.operation;
    }
}

TEST(OptionsTest, SoundSwitchedOffStaysOffThroughReload) {
    Loaded run;
    run.game.Find<OptionsManager>()->ChangeStatusOfSoundEffects();
    run.game.Find<UIManager>()->OpenAgain();
    // The helpers look up the scene and its components anew at each call, so the checks below read
    // what is there after the reload rather than pointers taken before it.
    run.game.Frames(2);
    EXPECT_FALSE(run.Shown("AudioTickBtn"));
    EXPECT_TRUE(run.Shown("AudioCloseBtn"));
    EXPECT_TRUE(run.EverySource(true));
}

TEST(OptionsTest, StoredSoundOffMutesEverySourceOnLoad) {
    Loaded run({{"SoundEffectsStatusCount", 1}});
    EXPECT_TRUE(run.EverySource(true));
    EXPECT_TRUE(run.Shown("AudioCloseBtn"));
}

TEST(OptionsTest, VibrationOffSilencesTapsAndOutcomesButNotTheirSounds) {
    for (bool won : {true, false}) {
        Loaded run;
        run.game.Click("StartGame");
        // Switched off before the tap and the outcome. The log must then be empty of haptics
        // altogether, so the StartGame click may not have requested one either.
        run.game.Find<OptionsManager>()->ChangeStatusOfVibrationEffects();
        run.game.Tap();
        auto* player = run.game.Find<PlayerController>();
        won ? player->SetVictoryCase() : player->SetFailCase();
        EXPECT_TRUE(run.Of(EventKind::Haptic).empty()) << won;
        std::vector<Event> sounds = run.Of(EventKind::Sound);
        // Asserted rather than expected because the lines below index both entries: the tap's
        // sound first, then the outcome's.
        ASSERT_EQ(sounds.size(), 2u) << won;
        EXPECT_EQ(sounds[0].name, "Stacking_1");
        EXPECT_EQ(sounds[1].name, won ? "Victory" : "Defeat");

        // The second call flips the stored status back to 0. No haptic was logged until now, so
        // the single event found below must come from this request.
        run.game.Find<OptionsManager>()->ChangeStatusOfVibrationEffects();
        run.game.Find<Vibrations>()->ShakePhoneSelectionImpact();
        std::vector<Event> haptics = run.Of(EventKind::Haptic);
        ASSERT_EQ(haptics.size(), 1u) << "back on at the very next call";
        EXPECT_EQ(haptics[0].name, "selection");
    }
}

TEST(OptionsTest, EveryHapticEntryPointRequestsItsPatternWhileVibrationIsOn) {
    const std::pair<const char*, const char*> entries[] = {
        {"ShakePhoneClassic", "classic"},       {"ShakePhoneSelectionImpact", "selection"},
        {"ShakePhoneLightImpact", "light"},     {"ShakePhoneMediumImpact", "medium"},
        {"ShakePhoneWarningImpact", "warning"}, {"ShakePhoneSuccess", "success"},
        {"ShakePhoneFailure", "failure"}};
    Loaded run;
    auto* vibrations = run.game.Find<Vibrations>();
    for (const auto& [operation, pattern] : entries) {
        // Entry points are called by name, and a name that Invoke does not accept stops the test
        // here.
        ASSERT_TRUE(vibrations->Invoke(operation)) << operation;
        std::vector<Event> haptics = run.Of(EventKind::Haptic);
        ASSERT_FALSE(haptics.empty());
        // Earlier patterns stay in the log, so the newest event is the one to compare.
        EXPECT_EQ(haptics.back().name, pattern) << operation;
    }
    // Written straight to the store, past OptionsManager, so the change only shows if the status
    // is read again at the next request. The first loop left 7 events, one per entry, and the
    // second loop must add none.
    run.game.store.SetInt("VibrationEffectsStatusCount", 7);
    for (const auto& [operation, pattern] : entries) {
        vibrations->Invoke(operation);
    }
    EXPECT_EQ(run.Of(EventKind::Haptic).size(), 7u) << "any value but 0 means off";
}

}  // namespace
}  // namespace hop::test
