#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/presentation/Sound.h"

namespace hop {

/// The catalogue of named sounds. The first one created lives for the whole run, kept across
/// scene loads with its sources; the copy each reload brings removes itself.
class AudioManager final : public Component {
    HOP_COMPONENT(AudioManager)
public:
    /// Mixer group every entry's source outputs to.
    std::string mixerGroup;
    /// The catalogue that lives for the whole run; empty until the first one is created.
    static Ref<AudioManager> instance;
    /// The entries, in the order Play searches them.
    std::vector<Sound> sounds;

    /// Becomes the one catalogue (or removes this copy) and gives every entry its source.
    void Awake() override;
    /// Plays the first entry called sound with a little random volume and pitch; a name the
    /// catalogue lacks plays nothing.
    void Play(std::string_view sound);
    /// Stops the first entry called sound; a name the catalogue lacks stops nothing.
    void Stop(std::string_view sound);
    /// Mutes every entry's source (muted sources still play, silently).
    void MuteSound();
    /// Unmutes every entry's source.
    void MuteSoundFalse();

    /// Refuses a catalogue without an entry for every name the game plays.
    bool Validate(std::string& error) const override;
    void OnDestroy() override;
    bool Invoke(std::string_view operation) override;
    void Reflect(FieldVisitor& v) override;

private:
    Sound* Find(std::string_view sound);
    void SetEveryMute(bool muted);
};

}  // namespace hop
