#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace hop {

/// One named boolean of an animator, as the scene file and the dump show it.
struct AnimatorParameter {
    /// The parameter's name ("isRunning").
    std::string name;
    /// Its current value.
    bool value = false;

    /// name, value.
    void Reflect(FieldVisitor& visitor);
};

/// Drives a figure's animation through named boolean parameters. The scene lists the
/// parameters a figure reacts to; setting a name it does not list adds it once, so setting a
/// listed parameter never allocates.
class Animator final : public Component {
    HOP_COMPONENT(Animator)
public:
    /// The parameters in the order they were declared or first set.
    std::vector<AnimatorParameter> parameters;

    /// Sets the parameter called name, adding it when missing.
    void SetBool(std::string_view name, bool value);
    /// The value of the parameter called name; false when there is none.
    bool GetBool(std::string_view name) const;
    /// Position of the parameter called name in parameters, adding it when missing; stays valid
    /// for the animator's life because parameters are only ever appended.
    size_t ParameterIndex(std::string_view name);
    /// Sets the parameter at index (from ParameterIndex); an index out of range changes nothing.
    void SetBoolAt(size_t index, bool value);

    /// parameters.
    void Reflect(FieldVisitor& visitor) override;

private:
    const AnimatorParameter* Find(std::string_view name) const;
};

}  // namespace hop
