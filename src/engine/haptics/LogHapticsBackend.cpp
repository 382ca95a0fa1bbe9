#include "engine/haptics/LogHapticsBackend.h"

namespace hop {

void LogHapticsBackend::Play(HapticPattern pattern, bool allowFallback) {
    if (debugLog_) {
        out_ << "debug: haptic " << HapticPatternName(pattern)
             << (allowFallback ? " (may fall back to vibration)" : "") << "\n";
    }
}

void LogHapticsBackend::Vibrate() {
    if (debugLog_) {
        out_ << "debug: haptic " << HapticPatternName(HapticPattern::Classic) << "\n";
    }
}

}  // namespace hop
