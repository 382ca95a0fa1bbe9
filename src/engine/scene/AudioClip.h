#pragma once

#include <string>
#include <vector>

namespace hop {

/// The shape of one synthesised tone.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// One tone of a clip's recipe: a waveform gliding from one frequency to another, with a
/// volume that decays as it sounds.
struct ToneNote {
    /// The tone's shape.
    Waveform wave = Waveform::Sine;
    /// Frequency at the start, in hertz.
    float from = 440.0f;
    /// Frequency at the end, in hertz (a glide when it differs from from).
    float to = 440.0f;
    /// Length in seconds.
    float seconds = 0.1f;
    /// Peak volume, 0 to 1.
    float volume = 1.0f;
    /// Exponential fade rate per second (0: held at full volume).
    float decay = 0.0f;
    /// Start in seconds from the start of the clip.
    float at = 0.0f;
    /// Seconds the note takes to swell in from silence.
    float attack = 0.005f;
    /// Seconds the note takes to fade out to silence at its end.
    float release = 0.015f;

    bool operator==(const ToneNote&) const = default;
};

/// A sound from the scene's clip table: its name and the recipe it is synthesised from (no
/// audio files ship with the game).
struct AudioClip {
    /// The clip's name in the scene's clip table.
    std::string name;
    /// The recipe: notes mixed where they overlap.
    std::vector<ToneNote> notes;

    /// Whether the clip has anything to play.
    bool IsSet() const { return !notes.empty(); }
    /// Length in seconds: the end of its last-ending note.
    float Seconds() const;

    bool operator==(const AudioClip&) const = default;
};

/// The waveform's name in the scene file ("sine", "square", "triangle", "saw", "noise").
const char* WaveformName(Waveform wave);
/// The waveform with this name; false when there is none.
bool WaveformFromName(const std::string& name, Waveform& wave);

}  // namespace hop
