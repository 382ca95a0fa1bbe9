#include "engine/audio/SilentAudioBackend.h"

#include "engine/events/Report.h"

namespace hop {

void SilentAudioBackend::Play(uint64_t, const SourceSettings& settings) {
    ReportSound(settings.label, settings.volume, settings.pitch);
}

}  // namespace hop
