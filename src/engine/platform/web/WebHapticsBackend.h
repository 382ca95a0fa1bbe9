#pragma once

#include "engine/haptics/HapticsBackend.h"

namespace hop {

/// The browser backend: each pattern is a short vibration or sequence through
/// navigator.vibrate. Where the browser has no vibration (desktops, iOS Safari), or before the
/// player has touched the page (browsers refuse it then), requests do nothing.
class WebHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticPattern pattern, bool allowFallback) override;
    void Vibrate() override;
};

}  // namespace hop
