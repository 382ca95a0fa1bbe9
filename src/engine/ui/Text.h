#pragma once

#include <string>
#include <string_view>

#include "common/Color.h"
#include "common/Vec3.h"
#include "engine/scene/Component.h"

namespace hop {

/// An on-screen text label, optionally on a card of its own sized to what it reads.
class Text final : public Component {
    HOP_COMPONENT(Text)
public:
    /// What the label reads.
    std::string text;
    /// Letter height as a fraction of the screen height.
    float fontSize = 0.05f;
    /// Colour of the letters.
    Color color;
    /// The point across that anchor names, as a fraction of the screen width from the left.
    float x = 0.5f;
    /// Centre of the label down, as a fraction of the screen height from the top.
    float y = 0.5f;
    /// Which point of the label's width sits at x: 0 its left end, 0.5 its middle, 1 its right
    /// end (a number that grows to the left).
    float anchor = 0.5f;
    /// Card drawn behind the letters, a little larger than them (alpha 0: none).
    Color backColor{0.0f, 0.0f, 0.0f, 0.0f};

    /// Replaces what the label reads.
    void SetText(std::string_view value) { text.assign(value); }
    /// What is drawn: the text, unless a presentation (a count running up) shows another for now.
    std::string_view Shown() const { return showing_ ? std::string_view(shown_) : text; }
    /// Draws value in place of the text until EndShowing; the text itself stays.
    void Show(std::string_view value) {
        shown_.assign(value);
        showing_ = true;
    }
    /// Draws the text again.
    void EndShowing() { showing_ = false; }

    /// Floats the label above point of the world, placed through the camera where it is drawn
    /// (x and y then no longer count), its top kept no higher than highest (a fraction of the
    /// screen height, the room above it left to the HUD). Set while the game runs; not part of
    /// the scene file.
    void FloatAbove(Vec3 point, float highest) {
        floatPoint_ = point;
        floatHighest_ = highest;
        floating_ = true;
    }
    /// Puts the label back at x and y.
    void EndFloating() { floating_ = false; }
    /// Whether the label floats above a point of the world.
    bool Floating() const { return floating_; }
    /// The point it floats above.
    Vec3 FloatPoint() const { return floatPoint_; }
    /// The highest its top may reach, as a fraction of the screen height.
    float FloatHighest() const { return floatHighest_; }

    void Reflect(FieldVisitor& v) override;

private:
    std::string shown_;
    bool showing_ = false;
    Vec3 floatPoint_;
    float floatHighest_ = 0.0f;
    bool floating_ = false;
};

}  // namespace hop
