#pragma once

#include <cstdint>
#include <vector>

#include "common/Color.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

namespace hop {

/// Colours the sky once per load from the stored sky-gradient counter: entries g and g + 1 of
/// colors become the bottom and the top of the sky. It must come after Score in the scene file:
/// components start in file order, and Score loads the counter in its own start. Every frame
/// that anyone watches, it tells the virtual cameras what to keep in view.
class CameraManager final : public Component {
    HOP_COMPONENT(CameraManager)
public:
    /// Sky themes in pairs: entries 2i and 2i + 1 are the bottom and top colours of theme i.
    std::vector<Color> colors;

    /// Paints the sky from the stored counter, so the load's first picture has it.
    void Awake() override;
    /// Sets the sky's gradient.
    void Start() override;
    /// Fills the stacking cameras' and the clash camera's framing from the state of play.
    void Update() override;
    /// The framing is for the view alone.
    bool OnlyPresents() const override { return true; }
    void Reflect(FieldVisitor& v) override;

private:
    void SetColor();
    void PaintSky(int64_t g);

    std::vector<GradientColorKey> colorKey;
    std::vector<GradientAlphaKey> alphaKey;
    /// Game time since the player won, for the clash view's widening to the flags.
    float wonSeconds_ = 0.0f;
};

}  // namespace hop
