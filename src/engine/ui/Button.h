#pragma once

#include <string>

#include "common/Color.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// An on-screen button: a pointer released inside it (or a scripted click of its operation)
/// runs the operation of that name on the target object's components; a press inside it is
/// its own and never a tap. Where on-screen elements overlap, the one drawn on top takes the
/// press (UiLayers).
class Button final : public Component {
    HOP_COMPONENT(Button)
public:
    /// Object whose component carries the operation.
    ObjectRef target;
    /// Name of the public operation a click runs ("StartGame", "OpenAgain", ...).
    std::string operation;
    /// Left edge, as a fraction of the screen width.
    float x = 0.0f;
    /// Top edge, as a fraction of the screen height.
    float y = 0.0f;
    /// Width as a fraction of the screen width; 0 makes a button only scripts can click.
    float width = 0.0f;
    /// Height as a fraction of the screen height.
    float height = 0.0f;
    /// Fill drawn behind its label; alpha 0 draws nothing (a button as large as the screen).
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    /// Whether a press went down on the button and has not been released yet; the button is
    /// drawn pressed meanwhile. Nothing but the drawing reads it.
    bool held = false;

    /// Whether point (in pixels, on a screen of screenSize) lies inside the button.
    bool Contains(ScreenPoint point, ScreenPoint screenSize) const;
    /// Runs the bound operation on the first component of target that has it.
    void Click();
    void Reflect(FieldVisitor& v) override;
};

/// Delivers this frame's clicks: each scripted click goes to the first active button bound to
/// its operation unless something drawn over the button's centre would take it, and a pointer
/// release to the topmost element under it when that is a button. First it claims a press that
/// went down on an active button or press-catching panel (no tap then), and holds that button
/// down until the pointer goes up.
void DispatchButtonClicks();

}  // namespace hop
