#pragma once

#include "engine/scene/Component.h"

namespace hop {

/// Haptic feedback of the game's moments; each request is reported as a haptic event.
class Vibrations final : public Component {
    HOP_COMPONENT(Vibrations)
public:
    /// A tap placed a block.
    void ShakePhoneSelectionImpact();
    /// The level was won.
    void ShakePhoneSuccess();
    /// The level was lost.
    void ShakePhoneFailure();
};

}  // namespace hop
