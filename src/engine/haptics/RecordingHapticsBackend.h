#pragma once

#include "engine/haptics/HapticsBackend.h"

namespace hop {

/// The headless backend: every request is reported as a haptic event.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticPattern pattern, bool allowFallback) override;
    void Vibrate() override;
};

}  // namespace hop
