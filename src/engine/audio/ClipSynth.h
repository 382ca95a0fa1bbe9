#pragma once

#include <vector>

#include "engine/scene/AudioClip.h"

namespace hop {

/// Renders a clip's recipe into mono samples in [-1, 1] at sampleRate, mixing notes that
/// overlap. The same recipe always gives the same samples (noise included).
void SynthesizeClip(const AudioClip& clip, int sampleRate, std::vector<float>& samples);

}  // namespace hop
