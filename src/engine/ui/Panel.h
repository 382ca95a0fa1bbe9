#pragma once

#include "common/Color.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace hop {

/// A filled shape on the on-screen layer: a label's card, a screen's dimmed backdrop or an icon.
/// A backdrop that catches presses takes every press inside it, so nothing drawn beneath reacts.
class Panel final : public Component {
    HOP_COMPONENT(Panel)
public:
    /// Left edge, as a fraction of the screen width.
    float x = 0.0f;
    /// Top edge, as a fraction of the screen height.
    float y = 0.0f;
    /// Width as a fraction of the screen width.
    float width = 0.0f;
    /// Height as a fraction of the screen height.
    float height = 0.0f;
    /// Fill colour; its alpha lets what is beneath show through.
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    /// Ring drawn around a diamond, so a light icon stands out on light ground (alpha 0: none).
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    /// Drawn as a square diamond centred in the box instead of filling it.
    bool diamond = false;
    /// Presses inside it belong to it: a modal screen's backdrop.
    bool catchesPresses = false;

    /// Whether point (in pixels, on a screen of screenSize) lies inside the box.
    bool Contains(ScreenPoint point, ScreenPoint screenSize) const;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
