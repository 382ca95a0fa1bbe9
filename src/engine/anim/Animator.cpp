#include "engine/anim/Animator.h"

namespace hop {

void AnimatorParameter::Reflect(FieldVisitor& visitor) {
    visitor.Visit("name", name);
    visitor.Visit("value", value);
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

size_t Animator::ParameterIndex(std::string_view name) {
    if (const AnimatorParameter* found = Find(name)) {
        return static_cast<size_t>(found - parameters.data());
    }
    parameters.push_back({std::string(name), false});
    return parameters.size() - 1;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetBoolAt(ParameterIndex(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* found = Find(name);
    return found && found->value;
}

void Animator::SetBoolAt(size_t index, bool value) {
    if (index < parameters.size()) {
        parameters[index].value = value;
    }
}

void Animator::Reflect(FieldVisitor& visitor) {
    visitor.VisitList("parameters", parameters);
}

}  // namespace hop
