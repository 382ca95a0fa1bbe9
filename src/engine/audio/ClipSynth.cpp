#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hop {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
/// No ramp is shorter than this, whatever the recipe asks: a sudden edge clicks.
constexpr double kShortestRamp = 0.002;
/// The loudest sample a mix may reach: a little under full scale, so the 16-bit conversion and
/// the player's volume and pitch variation keep clear of clipping.
constexpr double kHeadroom = 0.89;
/// How narrow a noise note's band is around its frequency (the filter's Q).
constexpr double kNoiseQ = 1.2;
/// The RMS of a noise note at volume 1 (a full-scale sine's is 0.71): noise peaks several times
/// above its RMS, and at this level a full-volume note's peaks stay near full scale.
constexpr double kNoiseRms = 0.35;

/// Smooths a waveform's jump at phase 0 (a band-limited step), so square and saw waves do not
/// alias into a harsh hiss at high pitches.
double StepCorrection(double phase, double step) {
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Tone(Waveform wave, double phase, double step) {
    switch (wave) {
        case Waveform::Square: {
            double half = phase + 0.5 - std::floor(phase + 0.5);
            return (phase < 0.5 ? 1.0 : -1.0) + StepCorrection(phase, step) -
                   StepCorrection(half, step);
        }
        case Waveform::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - StepCorrection(phase, step);
        case Waveform::Sine:
        case Waveform::Noise:  // noise has its own source, NoiseBand
            break;
    }
    return std::sin(kTwoPi * phase);
}

/// White noise through a band-pass filter that follows the note's frequency: low for a rumble,
/// high for a hiss, sweeping for a whoosh.
class NoiseBand {
public:
    explicit NoiseBand(uint32_t seed) : state_(seed | 1u) {}  // xorshift never leaves 0

    double Next(double frequency, int sampleRate) {
        state_ ^= state_ << 13u;
        state_ ^= state_ >> 17u;
        state_ ^= state_ << 5u;
        double white = static_cast<double>(state_) / 2147483647.5 - 1.0;
        double centre = std::clamp(frequency, 20.0, 0.45 * sampleRate);
        double g = std::tan(kPi * centre / sampleRate);
        double k = 1.0 / kNoiseQ;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double v3 = white - low_;
        double band = a1 * band_ + g * a1 * v3;
        double low = low_ + g * band;
        band_ = 2.0 * band - band_;
        low_ = 2.0 * low - low_;
        // Uniform white noise has a variance of 1/3, of which the band keeps its share.
        double kept = kPi * centre * k / (3.0 * sampleRate);
        return k * band * kNoiseRms / std::sqrt(kept);
    }

private:
    uint32_t state_;
    double band_ = 0.0;
    double low_ = 0.0;
};

/// 0 to 1 along a ramp of length seconds, eased at both ends so the swell has no corner.
double Ease(double t, double seconds) {
    if (t >= seconds) {
        return 1.0;
    }
    double s = std::sin(0.5 * kPi * std::max(0.0, t) / seconds);
    return s * s;
}

double Envelope(const ToneNote& note, double t) {
    double attack = std::max<double>(kShortestRamp, note.attack);
    double release = std::max<double>(kShortestRamp, note.release);
    double ramp = std::min(Ease(t, attack), Ease(note.seconds - t, release));
    return ramp * std::exp(-static_cast<double>(note.decay) * t);
}

void AddNote(const ToneNote& note, int sampleRate, std::vector<double>& mix, uint32_t seed) {
    auto first = static_cast<size_t>(std::lround(note.at * sampleRate));
    auto count = static_cast<size_t>(std::lround(note.seconds * sampleRate));
    double phase = 0.0;
    NoiseBand noise(seed);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double frequency = note.from + (note.to - note.from) * (t / note.seconds);
        double step = std::min(0.5, frequency / sampleRate);
        double value = note.wave == Waveform::Noise ? noise.Next(frequency, sampleRate)
                                                    : Tone(note.wave, phase, step);
        mix[first + i] += note.volume * Envelope(note, t) * value;
        phase += step;
        phase -= std::floor(phase);
    }
}

}  // namespace

void SynthesizeClip(const AudioClip& clip, int sampleRate, std::vector<float>& samples) {
    samples.clear();
    if (sampleRate <= 0 || !clip.IsSet()) {
        return;
    }
    std::vector<double> mix(static_cast<size_t>(std::lround(clip.Seconds() * sampleRate)), 0.0);
    uint32_t seed = 0x9e3779b9u;
    for (const ToneNote& note : clip.notes) {
        AddNote(note, sampleRate, mix, seed);
        seed = seed * 1664525u + 1013904223u;
    }
    double peak = 0.0;
    for (double value : mix) {
        peak = std::max(peak, std::abs(value));
    }
    // Notes that pile up past the headroom turn the whole clip down rather than clip.
    double gain = peak > kHeadroom ? kHeadroom / peak : 1.0;
    samples.reserve(mix.size());
    for (double value : mix) {
        samples.push_back(static_cast<float>(value * gain));
    }
}

}  // namespace hop
