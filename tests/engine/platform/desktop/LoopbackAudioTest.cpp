#include "engine/platform/desktop/LoopbackAudio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipSynth.h"

namespace hop {
namespace {

TEST(LoopbackAudioTest, SoundsAClipAsSynthesisedAtTheSourceVolumeThenSilence) {
    std::string error;
    std::unique_ptr<LoopbackAudio> loopback = LoopbackAudio::Open(error);
    ASSERT_NE(loopback, nullptr) << error;
    ToneNote note;
    note.wave = Waveform::Triangle;
    note.from = 300.0f;
    note.to = 600.0f;
    note.volume = 0.8f;
    AudioClip clip{"Glide", {note}};
    std::vector<float> made;
    SynthesizeClip(clip, OpenAlBackend::kSampleRate, made);
    SourceSettings settings;
    settings.clip = &clip;
    settings.volume = 0.5f;
    loopback->Backend().Play(1, settings);
    std::vector<float> heard;
    loopback->Render(made.size() + 200, heard);
    ASSERT_EQ(heard.size(), made.size() + 200);
    double worst = 0.0;
    for (size_t i = 0; i < heard.size(); ++i) {
        float expected = i < made.size() ? 0.5f * made[i] : 0.0f;
        worst = std::max(worst, static_cast<double>(std::abs(heard[i] - expected)));
    }
    EXPECT_LT(worst, 1e-3) << "sample for sample the clip at half volume, 16-bit rounding aside";
}

}  // namespace
}  // namespace hop
