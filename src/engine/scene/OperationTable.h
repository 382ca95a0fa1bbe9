#pragma once

#include <cstddef>
#include <string_view>

namespace hop {

/// One public operation of a component of class T: the name a button binds to and the member
/// it runs.
template <class T>
struct Operation {
    /// The name as the scene file spells it.
    std::string_view name;
    /// The member that runs it.
    void (T::*run)();
};

/// Runs the entry of operations named operation on component, as Component::Invoke does; false
/// when no entry has that name.
template <class T, size_t N>
bool RunOperation(const Operation<T> (&operations)[N], T& component, std::string_view operation) {
    for (const Operation<T>& entry : operations) {
        if (entry.name == operation) {
            (component.*entry.run)();
            return true;
        }
    }
    return false;
}

}  // namespace hop
