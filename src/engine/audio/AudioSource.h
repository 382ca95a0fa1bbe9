#pragma once

#include <string>

#include "engine/scene/AudioClip.h"
#include "engine/scene/Component.h"

namespace hop {

/// Plays one clip at a time on its object, through the engine's audio backend.
class AudioSource final : public Component {
    HOP_COMPONENT(AudioSource)
public:
    /// The clip Play starts.
    AudioClip clip;
    /// Gain applied from the next Play.
    float volume = 1.0f;
    /// Playback rate applied from the next Play.
    float pitch = 1.0f;
    /// Repeat the clip until stopped.
    bool loop = false;
    /// Play silently (a muted source still starts).
    bool mute = false;
    /// Mixer group the source outputs to.
    std::string outputAudioMixerGroup;
    /// What the game calls this sound; headless runs report plays by it.
    std::string label;

    /// Starts the clip from its beginning, starting it over if it is sounding.
    void Play();
    /// Stops the clip.
    void Stop();
    /// Mutes or unmutes, also while the clip is sounding.
    void SetMute(bool muted);

    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
