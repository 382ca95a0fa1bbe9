#pragma once

#include <ostream>

#include "engine/haptics/HapticsBackend.h"

namespace hop {

/// The desktop backend: a computer has nothing to vibrate, so each request becomes a line of
/// the debug log ("haptic selection"), written only while debug logging is on.
class LogHapticsBackend final : public HapticsBackend {
public:
    /// Logs to out when debugLog is set; stays silent otherwise.
    LogHapticsBackend(std::ostream& out, bool debugLog) : out_(out), debugLog_(debugLog) {}

    void Play(HapticPattern pattern, bool allowFallback) override;
    void Vibrate() override;

private:
    std::ostream& out_;
    bool debugLog_;
};

}  // namespace hop
