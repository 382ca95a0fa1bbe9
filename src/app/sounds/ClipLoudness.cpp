#include "app/sounds/ClipLoudness.h"

#include <algorithm>
#include <cmath>

namespace hop {

namespace {

constexpr double kSilenceDb = -120.0;
constexpr double kWindowSeconds = 0.010;
/// How far below the loudest window a window still counts as heard.
constexpr double kAudibleRangeDb = 30.0;

double ToDb(double amplitude) {
    return amplitude > 0.0 ? std::max(kSilenceDb, 20.0 * std::log10(amplitude)) : kSilenceDb;
}

}  // namespace

double RmsDb(const std::vector<float>& samples, size_t first, size_t count) {
    size_t end = std::min(samples.size(), first + count);
    if (first >= end) {
        return kSilenceDb;
    }
    double sum = 0.0;
    for (size_t i = first; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return ToDb(std::sqrt(sum / static_cast<double>(end - first)));
}

ClipLoudness MeasureLoudness(const std::vector<float>& samples, int sampleRate) {
    ClipLoudness loudness;
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    loudness.peakDb = ToDb(peak);
    auto window = std::max<size_t>(1, static_cast<size_t>(kWindowSeconds * sampleRate));
    std::vector<double> windows;
    for (size_t first = 0; first < samples.size(); first += window) {
        windows.push_back(RmsDb(samples, first, window));
    }
    if (windows.empty()) {
        return loudness;
    }
    double loudest = *std::max_element(windows.begin(), windows.end());
    loudness.loudestDb = loudest;
    auto heard = [&](double db) { return db > kSilenceDb && db >= loudest - kAudibleRangeDb; };
    auto start = std::find_if(windows.begin(), windows.end(), heard);
    if (start == windows.end()) {
        return loudness;
    }
    auto end = std::find_if(windows.rbegin(), windows.rend(), heard).base();
    loudness.audibleStart = static_cast<size_t>(start - windows.begin()) * window;
    loudness.audibleEnd =
        std::min(samples.size(), static_cast<size_t>(end - windows.begin()) * window);
    loudness.rmsDb =
        RmsDb(samples, loudness.audibleStart, loudness.audibleEnd - loudness.audibleStart);
    return loudness;
}

}  // namespace hop
