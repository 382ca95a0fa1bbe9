/*
 * Computes a clip's length and converts waveforms to scene-file names and back through one table,
 * so both directions use the same spelling.
 */
#include "engine/scene/AudioClip.h"

#include <algorithm>

namespace hop {

namespace {

struct NamedWave {
    const char* name;
    Waveform wave;
};

constexpr NamedWave kWaves[] = {{"sine", Waveform::Sine},
                                {"square", Waveform::Square},
                                {"triangle", Waveform::Triangle},
                                {"saw", Waveform::Saw},
                                {"noise", Waveform::Noise}};

}  // namespace

// Notes need not be in order of time, so the furthest end counts: 0 + 0.5 outlasts 0.2 + 0.1. A
// clip without notes gives 0.
float AudioClip::Seconds() const {
    float end = 0.0f;
    for (const ToneNote& note : notes) {
        end = std::max(end, note.at + note.seconds);
    }
    return end;
}

const char* WaveformName(Waveform wave) {
    for (const NamedWave& known : kWaves) {
        if (known.wave == wave) {
            return known.name;
        }
    }
    return "sine";
}

// The match is exact, case included; wave keeps its old value when no name fits.
bool WaveformFromName(const std::string& name, Waveform& wave) {
    for (const NamedWave& known : kWaves) {
        if (name == known.name) {
            wave = known.wave;
            return true;
        }
    }
    return false;
}

}  // namespace hop
