#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// The two switches of the options screen, sound effects and vibration, each stored as 0 (on)
/// or 1 (off) and shown by a tick button (on) or a close button (off).
class OptionsManager final : public Component {
    HOP_COMPONENT(OptionsManager)
public:
    /// Tick button of the sound switch.
    ObjectRef audioTickBtn;
    /// Close button of the sound switch.
    ObjectRef audioCloseBtn;
    /// Tick button of the vibration switch.
    ObjectRef vibrationTickBtn;
    /// Close button of the vibration switch.
    ObjectRef vibrationCloseBtn;

    /// Applies the stored switches: sound first, then vibration.
    void Start() override;
    /// Shows the sound switch as stored and mutes or unmutes every catalogue source to match.
    void SetInitialSoundEffectsStatus();
    /// The sound switch's button: flips sound effects and stores the new state.
    void ChangeStatusOfSoundEffects();
    /// The vibration switch's button: flips vibration and stores the new state.
    void ChangeStatusOfVibrationEffects();

    bool Invoke(std::string_view operation) override;
    void Reflect(FieldVisitor& v) override;

private:
    void SetInitialVibrationEffectsStatus();

    int32_t disableVibrationEffectsCount = 0;
    int32_t muteSoundEffectsCount = 0;
};

}  // namespace hop
