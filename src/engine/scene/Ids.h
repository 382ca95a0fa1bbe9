#pragma once

#include <cstdint>

namespace hop {

/// Handle of a scene object: a slot index and the slot's generation. A handle to a removed object
/// reads as missing because its slot's generation has moved on. Generation 0 is never issued.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    /// Whether the handle was ever set (it may still point at a removed object).
    constexpr bool IsSet() const { return generation != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Handle of a component, with the same rules as ObjectId.
struct ComponentId {
    uint32_t index = 0;
    uint32_t generation = 0;

    /// Whether the handle was ever set (it may still point at a removed component).
    constexpr bool IsSet() const { return generation != 0; }
    constexpr bool operator==(const ComponentId&) const = default;
    /// One number for the pair, for keyed lookups.
    constexpr uint64_t Key() const { return (uint64_t{generation} << 32u) | index; }
};

/// Dense number of a component class, used for lookups by type.
using ComponentTypeId = uint32_t;

}  // namespace hop
