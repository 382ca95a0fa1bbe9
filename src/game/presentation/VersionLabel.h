#pragma once

#include "engine/scene/Component.h"

namespace hop {

class Text;

/// Shows which build is playing on the label just before it on its object (the options screen's
/// small print): the label's own text, then the release and commit the engine reports. Only the
/// drawing changes, so the label's text and every dump read the same whatever the build.
class VersionLabel final : public Component {
    HOP_COMPONENT(VersionLabel)
public:
    /// Puts the build's version after the label's text.
    void Awake() override;

private:
    Text* Label() const;
};

}  // namespace hop
