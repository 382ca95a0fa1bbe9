#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/AudioClip.h"

namespace hop {

/// Everything a backend needs to sound one source.
struct SourceSettings {
    /// What the game calls the sound (the catalogue name), for reports.
    std::string_view label;
    /// The clip to play.
    const AudioClip* clip = nullptr;
    /// Gain, 1 for the clip as made.
    float volume = 1.0f;
    /// Playback rate, 1 for the clip as made.
    float pitch = 1.0f;
    /// Repeat the clip until stopped.
    bool loop = false;
    /// Play silently.
    bool mute = false;
    /// Mixer group the source outputs to.
    std::string_view group;
};

/// Where audio sources sound: a sound device, or nothing at all in headless runs. Sources are
/// known by a key that stays theirs for their lifetime.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts source's clip from its beginning (starting it over if it is sounding).
    virtual void Play(uint64_t source, const SourceSettings& settings) = 0;
    /// Stops source if it is sounding.
    virtual void Stop(uint64_t source) = 0;
    /// Mutes or unmutes source, also while it is sounding.
    virtual void SetMute(uint64_t source, bool mute) = 0;
    /// The source is gone: frees whatever the backend held for it.
    virtual void Release(uint64_t source) = 0;
};

}  // namespace hop
