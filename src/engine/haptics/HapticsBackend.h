#pragma once

#include "engine/haptics/HapticPattern.h"

namespace hop {

/// The platform's haptic feedback service. Requests return at once.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    /// Plays pattern; when the device has no such pattern it falls back to the plain
    /// vibration only if allowFallback is set.
    virtual void Play(HapticPattern pattern, bool allowFallback) = 0;
    /// The device's plain vibration.
    virtual void Vibrate() = 0;
};

}  // namespace hop
