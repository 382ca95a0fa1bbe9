#pragma once

#include <cstddef>
#include <vector>

namespace hop {

/// How loud a rendered sound is, in dB relative to full scale (0 dBFS is a sample of 1).
struct ClipLoudness {
    /// RMS over the audible part.
    double rmsDb = -120.0;
    /// The largest sample's magnitude.
    double peakDb = -120.0;
    /// RMS of the loudest 10 ms window.
    double loudestDb = -120.0;
    /// Where the audible part starts and ends, in samples: from the first to the last 10 ms window
    /// within 30 dB of the loudest one.
    size_t audibleStart = 0;
    size_t audibleEnd = 0;
};

/// Measures samples (mono, at sampleRate).
ClipLoudness MeasureLoudness(const std::vector<float>& samples, int sampleRate);
/// The RMS of samples[first, first + count) in dBFS (-120 for silence or an empty span).
double RmsDb(const std::vector<float>& samples, size_t first, size_t count);

}  // namespace hop
