#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace hop {

/// The game's one door to haptic feedback: each entry point asks for its pattern (or the plain
/// vibration) unless the player has switched vibration off, read from the store on every call.
class Vibrations final : public Component {
    HOP_COMPONENT(Vibrations)
public:
    /// The device's plain vibration.
    void ShakePhoneClassic();
    /// A tap placed a block.
    void ShakePhoneSelectionImpact();
    /// A light impact.
    void ShakePhoneLightImpact();
    /// A medium impact.
    void ShakePhoneMediumImpact();
    /// A warning.
    void ShakePhoneWarningImpact();
    /// The level was won.
    void ShakePhoneSuccess();
    /// The level was lost.
    void ShakePhoneFailure();

    bool Invoke(std::string_view operation) override;
};

}  // namespace hop
