#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"

namespace hop {

/// One entry of the sound catalogue: a name, its clip and how it plays.
struct Sound {
    /// Name the game plays the entry by.
    std::string name;
    /// The sound itself.
    AudioClip clip;
    /// Base volume.
    float volume = 0.75f;
    /// Full width of the random volume variation, as a fraction of volume.
    float volumeVariance = 0.1f;
    /// Base pitch.
    float pitch = 1.0f;
    /// Full width of the random pitch variation, as a fraction of pitch.
    float pitchVariance = 0.1f;
    /// The source repeats the clip.
    bool loop = false;
    /// The entry's own source, made when the catalogue is created.
    Ref<AudioSource> source;

    void Reflect(FieldVisitor& v);
};

}  // namespace hop
