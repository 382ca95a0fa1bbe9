#include "app/sounds/PlayedSoundRender.h"

#include <cmath>
#include <memory>

#include "engine/platform/desktop/LoopbackAudio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"

namespace hop {

namespace {

/// Rendered after the clip's end, so anything the mixer still holds shows.
constexpr double kTailSeconds = 0.05;

const Sound* FirstNamed(const AudioManager& catalogue, std::string_view name) {
    for (const Sound& sound : catalogue.sounds) {
        if (sound.name == name) {
            return &sound;
        }
    }
    return nullptr;
}

bool Render(const Sound& sound, RenderedSound& rendered, std::string& error) {
    std::unique_ptr<LoopbackAudio> loopback = LoopbackAudio::Open(error);
    if (!loopback) {
        return false;
    }
    SourceSettings settings;
    settings.label = sound.name;
    settings.clip = &sound.clip;
    settings.volume = sound.volume;
    settings.pitch = sound.pitch;
    loopback->Backend().Play(1, settings);
    constexpr double kRate = OpenAlBackend::kSampleRate;
    double seconds = sound.clip.Seconds() / std::max(sound.pitch, 0.01f);
    rendered.name = sound.name;
    rendered.clipLength = static_cast<size_t>(std::lround(seconds * kRate));
    loopback->Render(rendered.clipLength + static_cast<size_t>(kTailSeconds * kRate),
                     rendered.samples);
    return true;
}

}  // namespace

bool RenderPlayedSounds(const AudioManager& catalogue, std::vector<RenderedSound>& sounds,
                        std::string& error) {
    sounds.clear();
    for (std::string_view name : kPlayedSounds) {
        const Sound* sound = FirstNamed(catalogue, name);
        if (!sound) {
            error = "the sound catalogue has no entry " + std::string(name);
            return false;
        }
        if (!Render(*sound, sounds.emplace_back(), error)) {
            return false;
        }
    }
    return true;
}

}  // namespace hop
