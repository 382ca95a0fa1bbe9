#include "engine/haptics/RecordingHapticsBackend.h"

#include "engine/events/Report.h"

namespace hop {

void RecordingHapticsBackend::Play(HapticPattern pattern, bool) {
    ReportHaptic(HapticPatternName(pattern));
}

void RecordingHapticsBackend::Vibrate() {
    ReportHaptic(HapticPatternName(HapticPattern::Classic));
}

}  // namespace hop
