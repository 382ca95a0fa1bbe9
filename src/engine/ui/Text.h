#pragma once

#include <string>
#include <string_view>

#include "common/Color.h"
#include "engine/scene/Component.h"

namespace hop {

/// An on-screen text label.
class Text final : public Component {
    HOP_COMPONENT(Text)
public:
    /// What the label reads.
    std::string text;
    /// Letter height as a fraction of the screen height.
    float fontSize = 0.05f;
    /// Colour of the letters.
    Color color;
    /// Centre of the label across, as a fraction of the screen width from the left.
    float x = 0.5f;
    /// Centre of the label down, as a fraction of the screen height from the top.
    float y = 0.5f;

    /// Replaces what the label reads.
    void SetText(std::string_view value) { text.assign(value); }

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
