#pragma once

#include "engine/audio/AudioBackend.h"

namespace hop {

/// The headless backend: nothing sounds, every play is reported as a sound event with the
/// volume and pitch it was given.
class SilentAudioBackend final : public AudioBackend {
public:
    void Play(uint64_t source, const SourceSettings& settings) override;
    void Stop(uint64_t) override {}
    void SetMute(uint64_t, bool) override {}
    void Release(uint64_t) override {}
};

}  // namespace hop
