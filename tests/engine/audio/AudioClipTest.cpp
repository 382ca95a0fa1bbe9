#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/events/EventLog.h"
#include "engine/render/SkyBackdrop.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneFile.h"
#include "engine/serial/StateDump.h"
#include "engine/store/MemoryStore.h"

namespace hop {
namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        Engine().scene = &scene;
    }
    void TearDown() override { Engine().scene = nullptr; }

    bool Build(const std::string& json, std::string& error) {
        std::unique_ptr<SceneFile> file = SceneFile::Parse(json, "clips.json", error);
        return file && file->Build(scene, error);
    }

    Scene scene;
};

TEST_F(AudioClipTest, ClipTableLoadsIntoSourcesAndSurvivesCopyAndDump) {
    std::string error;
    ASSERT_TRUE(Build(R"({
      "clips": {"Hop": [{"wave": "sine", "from": 300, "to": 900, "seconds": 0.1},
                        {"wave": "noise", "seconds": 0.05, "volume": 0.5},
                        {"seconds": 0.02, "at": 0, "attack": 0.01, "release": 0}]},
      "objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": "Hop", "label": "Jump"}},
        {"type": "SkyBackdrop", "fields": {"colorKeys": [{"color": [1, 0, 0], "time": 0}]}}]}]})",
                      error))
        << error;
    SceneObject* speaker = scene.Find("Speaker");
    const AudioClip& clip = speaker->GetComponent<AudioSource>()->clip;
    EXPECT_EQ(clip.name, "Hop");
    ASSERT_EQ(clip.notes.size(), 3u);
    EXPECT_EQ(clip.notes[0].to, 900.0f);
    EXPECT_EQ(clip.notes[1].wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(clip.notes[1].at, 0.1f) << "a note follows the one before";
    EXPECT_EQ(clip.notes[2].at, 0.0f);
    EXPECT_FLOAT_EQ(clip.notes[2].attack, 0.01f);
    EXPECT_EQ(clip.notes[2].release, 0.0f);
    EXPECT_FLOAT_EQ(clip.notes[0].attack, ToneNote{}.attack)
        << "a note without ramps gets the default";
    EXPECT_FLOAT_EQ(clip.Seconds(), 0.15f);

    SceneObject* copy = scene.Copy(*speaker);
    EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, clip);
    EXPECT_EQ(copy->GetComponent<SkyBackdrop>()->gradient.colorKeys.size(), 1u);

    MemoryStore store;
    EventLog events;
    auto dump = nlohmann::json::parse(DumpState(scene, 0, 0.0, store, events));
    const auto& fields = dump["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(fields["clip"], "Hop");
    EXPECT_EQ(fields["label"], "Jump");
}

TEST_F(AudioClipTest, BadRecipesAndClipReferencesNameTheirJsonPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"clips": {"A": [{"wave": "buzz", "seconds": 1}]}})",
         "clips.A[0].wave: expected sine, square, triangle, saw or noise"},
        {R"({"clips": {"A": [{"from": 300}]}})", "clips.A[0]: missing \"seconds\""},
        {R"({"clips": {"A": [{"seconds": 0.1, "volume": 2}]}})",
         "clips.A[0].volume: expected a number from 0 to 1"},
        {R"({"clips": {"A": []}})", "clips.A: expected a non-empty list of notes"},
        {R"({"clips": {"A": [{"seconds": 0.1, "loud": true}]}})", "clips.A[0].loud: unknown key"},
        {R"({"clips": {"A": [{"seconds": 0.1, "attack": -1}]}})",
         "clips.A[0].attack: expected a number from 0 to 10"},
        {R"({"objects": [{"name": "S", "components": [
            {"type": "AudioSource", "fields": {"clip": "Missing"}}]}]})",
         "objects[0].components[0].fields.clip: no clip named \"Missing\""},
    };
    for (const auto& [json, message] : cases) {
        Scene fresh;
        Engine().scene = &fresh;
        std::string error;
        std::unique_ptr<SceneFile> file = SceneFile::Parse(json, "clips.json", error);
        ASSERT_TRUE(file) << error;
        EXPECT_FALSE(file->Build(fresh, error)) << json;
        EXPECT_EQ(error, std::string("clips.json: ") + message);
    }
    Engine().scene = &scene;
}

TEST(ClipSynthTest, RendersTheRecipeLengthAudiblyWithinRangeAndTheSameEveryTime) {
    AudioClip clip;
    clip.notes = {{Waveform::Square, 2000, 1000, 0.05f, 1.0f, 30.0f, 0.0f},
                  {Waveform::Noise, 440, 440, 0.05f, 1.0f, 0.0f, 0.02f},
                  {Waveform::Sine, 100, 100, 0.1f, 0.8f, 0.0f, 0.07f}};
    std::vector<float> first;
    std::vector<float> second;
    SynthesizeClip(clip, 8000, first);
    SynthesizeClip(clip, 8000, second);
    ASSERT_EQ(first.size(), 1360u) << "0.17 s at 8 kHz";
    EXPECT_EQ(first, second);
    float peak = 0.0f;
    for (float sample : first) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LE(peak, 0.891f) << "overlapping notes are turned down, not clipped";
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(std::abs(first.front()), 0.01f) << "notes ramp in";
    EXPECT_LT(std::abs(first.back()), 0.01f) << "and out";

    std::vector<float> none;
    SynthesizeClip(AudioClip{}, 8000, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace hop
