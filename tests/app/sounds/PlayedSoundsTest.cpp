#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/sounds/ClipLoudness.h"
#include "app/sounds/PlayedSoundRender.h"
#include "engine/audio/OpenAlBackend.h"
#include "game/GameHarness.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"

namespace hop::test {
namespace {

constexpr int kRate = OpenAlBackend::kSampleRate;

std::string GameScene() {
    std::ifstream in(std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ClipLoudnessTest, MeasuresTheAudiblePartAndThePeak) {
    std::vector<float> samples(kRate / 10, 0.0f);
    for (int i = 0; i < kRate / 5; ++i) {
        samples.push_back(0.5f * static_cast<float>(std::sin(6.283185307 * 441.0 * i / kRate)));
    }
    samples.resize(samples.size() + kRate / 10, 0.0f);
    ClipLoudness loudness = MeasureLoudness(samples, kRate);
    EXPECT_NEAR(loudness.rmsDb, 20.0 * std::log10(0.5 / std::sqrt(2.0)), 0.05)
        << "the silence around the tone does not count";
    EXPECT_NEAR(loudness.peakDb, 20.0 * std::log10(0.5), 0.01);
    EXPECT_NEAR(loudness.loudestDb, loudness.rmsDb, 0.2);
    EXPECT_EQ(loudness.audibleStart, static_cast<size_t>(kRate / 10));
    EXPECT_EQ(loudness.audibleEnd, static_cast<size_t>(3 * kRate / 10));
}

TEST(PlayedSoundsTest, TheGamesSoundsAreEquallyLoudUnclippedAndFadeInAndOut) {
    GameHarness game(GameScene());
    ASSERT_TRUE(game.Loaded());
    const AudioManager* catalogue = game.Find<AudioManager>();
    ASSERT_NE(catalogue, nullptr);
    std::vector<RenderedSound> sounds;
    std::string error;
    ASSERT_TRUE(RenderPlayedSounds(*catalogue, sounds, error)) << error;
    ASSERT_EQ(sounds.size(), kPlayedSounds.size());
    double quietest = 0.0;
    double loudest = -120.0;
    // A click is a sudden edge: a millisecond at either end of a clip stays far below its body.
    const size_t edge = kRate / 1000;
    for (const RenderedSound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        ASSERT_GT(sound.clipLength, 2 * edge);
        ClipLoudness loudness = MeasureLoudness(sound.samples, kRate);
        EXPECT_LT(loudness.peakDb, -0.1) << "no clipping (a clipped sample reads as full scale)";
        EXPECT_LT(RmsDb(sound.samples, 0, edge), loudness.loudestDb - 20.0) << "soft attack";
        EXPECT_LT(RmsDb(sound.samples, sound.clipLength - edge, edge), loudness.loudestDb - 20.0)
            << "soft release";
        EXPECT_LT(RmsDb(sound.samples, sound.clipLength, sound.samples.size()), -90.0)
            << "silent once the clip is over";
        quietest = std::min(quietest, loudness.rmsDb);
        loudest = std::max(loudest, loudness.rmsDb);
    }
    EXPECT_LE(loudest - quietest, 3.0)
        << "RMS over the audible part, from " << quietest << " to " << loudest << " dBFS";
}

TEST(PlayedSoundsTest, SoundsCommandWritesAWaveFilePerSoundAndRefusesUnknownOptions) {
    // Its own folder, as the release and sanitizer builds may run this test at once.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("hopstack-sounds-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::string command = std::string(HOPSTACK_BINARY) + " sounds --out " + folder.string();
    ASSERT_EQ(std::system((command + " > " + (folder.string() + ".txt")).c_str()), 0);
    std::ifstream report(folder.string() + ".txt");
    std::string line;
    for (std::string_view name : kPlayedSounds) {
        std::filesystem::path wave = folder / (std::string(name) + ".wav");
        std::ifstream in(wave, std::ios::binary);
        char header[12] = {};
        in.read(header, sizeof(header));
        EXPECT_EQ(std::string(header, 4), "RIFF") << wave;
        EXPECT_EQ(std::string(header + 8, 4), "WAVE") << wave;
        EXPECT_GT(std::filesystem::file_size(wave), 44u + 2u * kRate / 20) << wave;
        ASSERT_TRUE(std::getline(report, line));
        EXPECT_NE(line.find(wave.string() + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(" dBFS over "), std::string::npos) << line;
    }
    EXPECT_NE(std::system((command + " --loud 2>/dev/null").c_str()), 0);
    std::filesystem::remove_all(folder);
    std::filesystem::remove(folder.string() + ".txt");
}

}  // namespace
}  // namespace hop::test
