#include "app/sounds/SoundsCommand.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/common/AppFiles.h"
#include "app/common/CommandFlags.h"
#include "app/sounds/ClipLoudness.h"
#include "app/sounds/PlayedSoundRender.h"
#include "app/sounds/WaveFile.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"
#include "game/presentation/AudioManager.h"

namespace hop {

namespace {

constexpr int kBadInput = 2;
constexpr int kNoAudio = 1;

struct SoundsOptions {
    std::string scenePath = DefaultScenePath();
    std::string folder = ".";
};

bool ParseSounds(const std::vector<std::string>& args, SoundsOptions& options, std::string& error) {
    return ParsePathOptions(args, {{"--scene", &options.scenePath}, {"--out", &options.folder}},
                            error);
}

std::string Describe(const std::string& path, const RenderedSound& sound) {
    constexpr double kRate = OpenAlBackend::kSampleRate;
    ClipLoudness loudness = MeasureLoudness(sound.samples, OpenAlBackend::kSampleRate);
    char line[256];
    std::snprintf(line, sizeof(line), "%s: %.3f s, rms %.1f dBFS over %.3f-%.3f s, peak %.1f dBFS",
                  path.c_str(), static_cast<double>(sound.clipLength) / kRate, loudness.rmsDb,
                  static_cast<double>(loudness.audibleStart) / kRate,
                  static_cast<double>(loudness.audibleEnd) / kRate, loudness.peakDb);
    return line;
}

}  // namespace

int RunSounds(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SoundsOptions options;
    std::string error;
    if (!ParseSounds(args, options, error)) {
        err << "hopstack sounds: " << error << "\n";
        return kBadInput;
    }
    RegisterAllComponents();
    std::unique_ptr<SceneFile> file = SceneFile::Read(options.scenePath, error);
    if (!file) {
        err << "hopstack sounds: " << error << "\n";
        return kBadInput;
    }
    MemoryStore store;
    Runtime runtime(*file, store, 0);
    if (!runtime.Load(error)) {
        err << "hopstack sounds: " << error << "\n";
        return kBadInput;
    }
    const AudioManager* catalogue = runtime.GetScene().FindObjectOfType<AudioManager>();
    if (!catalogue) {
        err << "hopstack sounds: " << options.scenePath << ": no sound catalogue (AudioManager)\n";
        return kBadInput;
    }
    std::vector<RenderedSound> sounds;
    if (!RenderPlayedSounds(*catalogue, sounds, error)) {
        err << "hopstack sounds: " << error << "\n";
        return kNoAudio;
    }
    std::error_code made;
    std::filesystem::create_directories(options.folder, made);
    for (const RenderedSound& sound : sounds) {
        std::string path = options.folder + "/" + sound.name + ".wav";
        if (!WriteWaveFile(path, sound.samples, OpenAlBackend::kSampleRate, error)) {
            err << "hopstack sounds: " << error << "\n";
            return kBadInput;
        }
        out << Describe(path, sound) << "\n";
    }
    return 0;
}

}  // namespace hop
