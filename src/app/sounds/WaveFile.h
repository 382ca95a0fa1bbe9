#pragma once

#include <string>
#include <vector>

namespace hop {

/// Writes samples (mono, -1 to 1) to path as a 16-bit PCM wave file at sampleRate; false with
/// a one-line error naming the file when it cannot be written.
bool WriteWaveFile(const std::string& path, const std::vector<float>& samples, int sampleRate,
                   std::string& error);

}  // namespace hop
