/*
 * Checks how the catalogue in the scene becomes audio sources and what playing, stopping and
 * muting do with them. Catalogue loads the presentation scene, runs a frame and keeps a pointer to
 * the AudioManager; the tests then call it by sound name. Results are read from three places: the
 * settings on the sources, the Sound events in the log, and the calls that CallLog receives in
 * place of the real backend. Reloading is covered too, where the first manager has to survive and
 * the newly loaded one has to go.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "game/GameHarness.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/PlayedSoundsCatalogue.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/UIManager.h"

namespace hop::test {
namespace {

/// A loaded scene with its catalogue; the first frame has run.
struct Catalogue {
    explicit Catalogue(const PresentationOptions& options = {}) : game(PresentationScene(options)) {
        game.Frames(1);
        // Looked up after the first frame, so the manager has already been through its start. It
        // stays null when the scene has none.
        audio = game.Find<AudioManager>();
    }
    std::vector<Event> Sounds() { return EventsOf(game.GetRuntime().Events(), EventKind::Sound); }

    GameHarness game;
    AudioManager* audio = nullptr;
};

// The two hand-written entries come first in the list, so they sit at indices 0 and 1 ahead of the
// generated ones. Jump sets its values and Victory gives just a name, which shows the defaults.
TEST(SoundCatalogueTest, EveryEntryGetsItsOwnSourceWithItsSettings) {
    Catalogue run({.sounds = PlayedSoundsCatalogue(R"([{"name": "Jump", "clip": "Click",
                                   "volume": 0.5, "pitch": 2, "loop": true}, {"name": "Victory"}])")});
    ASSERT_NE(run.audio, nullptr);
    ASSERT_EQ(run.audio->sounds.size(), 2u + kPlayedSounds.size());
    AudioSource* jump = run.audio->sounds[0].source.Get();
    AudioSource* victory = run.audio->sounds[1].source.Get();
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(victory, nullptr);
    EXPECT_NE(jump, victory);
    // The sources are components of the manager's own object, not of objects made for them.
    EXPECT_EQ(&jump->Object(), &run.audio->Object());
    EXPECT_EQ(jump->clip.name, "Click");
    EXPECT_FLOAT_EQ(jump->volume, 0.5f);
    EXPECT_FLOAT_EQ(jump->pitch, 2.0f);
    EXPECT_TRUE(jump->loop);
    EXPECT_EQ(jump->outputAudioMixerGroup, "Effects");
    EXPECT_FLOAT_EQ(victory->volume, 0.75f) << "an entry's defaults";
    EXPECT_FALSE(victory->clip.IsSet());
}

// Names must match exactly: another case, a trailing space or an empty name finds nothing. The
// lookup has to fail before any variance is drawn, or an unknown name would shift the random
// numbers of the rest of the run.
TEST(SoundCatalogueTest, NameTheCatalogueLacksPlaysAndDrawsNothing) {
    Catalogue run;
    // A copy of the generator's state. Drawing once from the copy and once from the engine gives
    // equal bits only if the engine's has not moved in between.
    Random before = Engine().random;
    for (const char* name : {"Nope", "stacking_1", "Stacking_1 ", ""}) {
        run.audio->Play(name);
    }
    EXPECT_TRUE(run.Sounds().empty());
    EXPECT_EQ(before.NextBits(), Engine().random.NextBits()) << "no random number was drawn";
}

// The two Still entries differ in volume and pitch, so the values heard tell which one was taken.
// Zero variance makes the result exact, which is why it is compared without a tolerance.
TEST(SoundCatalogueTest, PlaysTheFirstOfSameNamedEntriesWithItsVariance) {
    Catalogue run({.sounds = PlayedSoundsCatalogue(R"([
      {"name": "Still", "clip": "Click", "volume": 0.5, "pitch": 1.25, "volumeVariance": 0,
       "pitchVariance": 0},
      {"name": "Still", "clip": "Click", "volume": 0.9, "pitch": 0.5, "volumeVariance": 0,
       "pitchVariance": 0},
      {"name": "Varied", "clip": "Click"}])")});
    for (int i = 0; i < 3; ++i) {
        run.audio->Play("Still");
    }
    for (int i = 0; i < 50; ++i) {
        run.audio->Play("Varied");
    }
    std::vector<Event> sounds = run.Sounds();
    ASSERT_EQ(sounds.size(), 53u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds[i].name, "Still");
        EXPECT_EQ(sounds[i].volume, 0.5f) << "exactly the base volume of the first entry";
        EXPECT_EQ(sounds[i].pitch, 1.25f);
    }
    float lowest = 1.0f;
    float highest = 0.0f;
    for (size_t i = 3; i < sounds.size(); ++i) {
        // With the defaults of 0.75 for volume and 1 for pitch and a spread of five percent either
        // way, volume stays between 0.7125 and 0.7875. The bounds hold for 50 plays in a row, so
        // each play varies the base value and not the result of the play before.
        EXPECT_GE(sounds[i].volume, 0.75f * 0.95f - 1e-6f);
        EXPECT_LE(sounds[i].volume, 0.75f * 1.05f + 1e-6f);
        EXPECT_GE(sounds[i].pitch, 0.95f - 1e-6f);
        EXPECT_LE(sounds[i].pitch, 1.05f + 1e-6f);
        lowest = std::min(lowest, sounds[i].volume);
        highest = std::max(highest, sounds[i].volume);
    }
    EXPECT_GT(highest - lowest, 0.01f) << "volumes vary from play to play";
    // Index 2 is Varied, the third hand-written entry. Its source carries the volume of the last
    // play.
    EXPECT_EQ(run.audio->sounds[2].source->volume, sounds.back().volume)
        << "the varied volume stays on the source";
}

// Each pass loads a new game, so equal lists mean the random numbers start from the same seed on
// each load.
TEST(SoundCatalogueTest, SameSeedPlaysTheSameVariedSounds) {
    std::vector<float> volumes[2];
    for (std::vector<float>& run : volumes) {
        Catalogue catalogue;
        for (int i = 0; i < 5; ++i) {
            catalogue.audio->Play("Jump");
        }
        for (const Event& sound : catalogue.Sounds()) {
            run.push_back(sound.volume);
        }
    }
    EXPECT_EQ(volumes[0], volumes[1]);
}

// The option switches are left out because they set the mute on start and would overwrite the one
// made here.
TEST(SoundCatalogueTest, CatalogueSurvivesReloadWithItsMuteAndTheCopyRemovesItself) {
    Catalogue run({.options = false});
    ComponentId first = run.audio->Id();
    run.audio->MuteSound();
    run.game.Find<UIManager>()->OpenAgain();
    run.game.Frames(2);

    int catalogues = 0;
    for (SceneObject* root : run.game.GetScene().Roots()) {
        // The comparison adds 1 for each root that has a manager and 0 for the others.
        catalogues += root->GetComponent<AudioManager>() != nullptr;
    }
    EXPECT_EQ(catalogues, 1) << "the reload's copy is gone";
    AudioManager* audio = run.game.Find<AudioManager>();
    ASSERT_NE(audio, nullptr);
    // The surviving manager is the first one, known by its id, so the mute set before the reload
    // is still on its sources.
    EXPECT_EQ(audio->Id(), first);
    EXPECT_EQ(AudioManager::instance.Get(), audio);
    // The manager itself plus one source per entry; a second round of setup on the same object
    // would have doubled the sources.
    EXPECT_EQ(audio->Object().Components().size(), 1 + audio->sounds.size()) << "no extra sources";
    for (const Sound& entry : audio->sounds) {
        ASSERT_TRUE(entry.source);
        EXPECT_TRUE(entry.source->mute) << entry.name;
    }
    audio->Play("Victory");
    ASSERT_EQ(run.Sounds().size(), 1u) << "a muted source still plays, silently";
}

/// Notes what the sources ask of the backend.
class CallLog final : public AudioBackend {
public:
    explicit CallLog(std::vector<std::string>& calls) : calls_(calls) {}
    // Writes one line per call, such as "play 7 Jump muted" for a source with key 7, so a test can
    // compare a whole sequence as text.
    void Play(uint64_t source, const SourceSettings& s) override {
        calls_.push_back("play " + Key(source) + " " + std::string(s.label) + " " +
                         (s.mute ? "muted" : "audible"));
    }
    void Stop(uint64_t source) override { calls_.push_back("stop " + Key(source)); }
    void SetMute(uint64_t source, bool mute) override {
        calls_.push_back(std::string(mute ? "mute " : "unmute ") + Key(source));
    }
    // Leaves no line, so sources being freed do not show up in the sequences the tests compare.
    void Release(uint64_t) override {}

private:
    static std::string Key(uint64_t source) { return std::to_string(source); }
    std::vector<std::string>& calls_;
};

// Compares the complete list of calls, so an extra call fails the test just as a missing one does.
TEST(SoundCatalogueTest, StopAndMuteReachTheBackendForTheNamedEntryOnly) {
    Catalogue run;
    std::vector<std::string> calls;
    // Put in place after the first frame, so what the sources were told during start is not in the
    // list.
    run.game.GetRuntime().SetAudioBackend(std::make_unique<CallLog>(calls));
    std::vector<std::string> keys;
    std::string jump;
    for (const Sound& entry : run.audio->sounds) {
        // The same number in the same text form that CallLog writes, which lets the expected lines
        // be built from the entries.
        keys.push_back(std::to_string(entry.source.id.Key()));
        if (entry.name == "Jump") {
            jump = keys.back();
        }
    }
    run.audio->Stop("Jump");
    // A name the catalogue lacks must add no line at all.
    run.audio->Stop("Nope");
    run.audio->MuteSound();
    run.audio->Play("Jump");
    run.audio->MuteSoundFalse();
    // Expected order: one stop, a mute for each entry in catalogue order, the play that reaches
    // the backend even though it is muted, then an unmute for each entry in the same order.
    std::vector<std::string> expected = {"stop " + jump};
    for (const std::string& key : keys) {
        expected.push_back("mute " + key);
    }
    expected.push_back("play " + jump + " Jump muted");
    for (const std::string& key : keys) {
        expected.push_back("unmute " + key);
    }
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace hop::test
