#pragma once

#include <cstdint>

#include "engine/memory/SlotMap.h"

namespace hop {

/// Handle of a scene object: the scene's identity, a slot index and the slot's generation. A
/// handle to a removed object reads as missing because its slot's generation has moved on; one
/// from another scene (or a scene since torn down) reads as missing because the scene differs.
/// Generation 0 and scene 0 are never issued.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t scene = 0;

    /// Whether the handle was ever set (it may still point at a removed object).
    constexpr bool IsSet() const { return generation != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    /// The handle within its scene's slot map.
    constexpr SlotId Slot() const { return {index, generation}; }
};

/// Handle of a component, with the same rules as ObjectId.
struct ComponentId {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t scene = 0;

    /// Whether the handle was ever set (it may still point at a removed component).
    constexpr bool IsSet() const { return generation != 0; }
    constexpr bool operator==(const ComponentId&) const = default;
    /// The handle within its scene's slot map.
    constexpr SlotId Slot() const { return {index, generation}; }
    /// One number for the slot and its generation, for keyed lookups within one scene.
    constexpr uint64_t Key() const { return (uint64_t{generation} << 32u) | index; }
};

/// Dense number of a component class, used for lookups by type.
using ComponentTypeId = uint32_t;

}  // namespace hop
