#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hop {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Short ramps at both ends of a note keep it from clicking.
constexpr double kAttackSeconds = 0.003;
constexpr double kReleaseSeconds = 0.006;

double Wave(Waveform wave, double phase, uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            noise ^= noise << 13u;
            noise ^= noise >> 17u;
            noise ^= noise << 5u;
            return static_cast<double>(noise) / 2147483647.5 - 1.0;
    }
    return 0.0;
}

double Envelope(const ToneNote& note, double t) {
    double ramp = std::min({1.0, t / kAttackSeconds, (note.seconds - t) / kReleaseSeconds});
    return std::max(0.0, ramp) * std::exp(-static_cast<double>(note.decay) * t);
}

void AddNote(const ToneNote& note, int sampleRate, std::vector<double>& mix, uint32_t seed) {
    auto first = static_cast<size_t>(std::lround(note.at * sampleRate));
    auto count = static_cast<size_t>(std::lround(note.seconds * sampleRate));
    double phase = 0.0;
    uint32_t noise = seed | 1u;  // xorshift never leaves 0
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double frequency = note.from + (note.to - note.from) * (t / note.seconds);
        mix[first + i] += note.volume * Envelope(note, t) * Wave(note.wave, phase, noise);
        phase += frequency / sampleRate;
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
    samples.reserve(mix.size());
    for (double value : mix) {
        samples.push_back(static_cast<float>(std::clamp(value, -1.0, 1.0)));
    }
}

}  // namespace hop
