#pragma once

#include "engine/scene/Component.h"

namespace hop {

/// Shows which build is playing on its object's label (the options screen's small print): the
/// label's own text, then the release and commit the engine reports. Only the drawing changes,
/// so the label's text and every dump read the same whatever the build.
class VersionLabel final : public Component {
    HOP_COMPONENT(VersionLabel)
public:
    /// Puts the build's version after the label's text.
    void Awake() override;
};

}  // namespace hop
