#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// An on-screen button: a click runs the operation of that name on the target object's
/// components.
class Button final : public Component {
    HOP_COMPONENT(Button)
public:
    /// Object whose component carries the operation.
    ObjectRef target;
    /// Name of the public operation a click runs ("StartGame", "OpenAgain", ...).
    std::string operation;

    /// Runs the bound operation on the first component of target that has it.
    void Click();
    void Reflect(FieldVisitor& v) override;
};

/// Delivers this frame's clicks: each goes to the first active button bound to its operation.
void DispatchButtonClicks();

}  // namespace hop
