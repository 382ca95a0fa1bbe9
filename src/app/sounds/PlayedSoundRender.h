#pragma once

#include <string>
#include <vector>

namespace hop {

class AudioManager;

/// One sound the game plays, as the desktop backend sounds it.
struct RenderedSound {
    /// The catalogue name.
    std::string name;
    /// Mono samples at OpenAlBackend::kSampleRate: the clip, then a short tail of silence.
    std::vector<float> samples;
    /// How many of the samples the clip itself lasts, at its pitch.
    size_t clipLength = 0;
};

/// Renders every sound the game plays (in kPlayedSounds order) from catalogue, each at its
/// entry's base volume and pitch, through the desktop backend on a loopback device; false with a
/// one-line error when the device does not open or an entry is missing.
bool RenderPlayedSounds(const AudioManager& catalogue, std::vector<RenderedSound>& sounds,
                        std::string& error);

}  // namespace hop
