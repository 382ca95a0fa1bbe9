#pragma once

#include <vector>

#include "engine/scene/AudioClip.h"

namespace hop {

/// Renders a clip's recipe into mono samples at sampleRate, mixing notes that overlap; a mix
/// that would pass -1 dBFS is turned down whole to peak there. The same recipe always gives the
/// same samples (noise included).
void SynthesizeClip(const AudioClip& clip, int sampleRate, std::vector<float>& samples);

}  // namespace hop
