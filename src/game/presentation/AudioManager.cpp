#include "game/presentation/AudioManager.h"

#include "engine/events/Report.h"

namespace hop {

void AudioManager::Play(std::string_view name) {
    ReportSound(name, 1.0f, 1.0f);
}

}  // namespace hop
