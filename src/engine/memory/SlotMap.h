#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Assert.h"

namespace hop {

/// Handle of a SlotMap value: a slot index and the slot's generation. Generation 0 is never
/// issued, so a default handle never resolves.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool operator==(const SlotId&) const = default;
};

/// The generation a slot takes when its value is removed: one more, skipping 0 when it wraps.
constexpr uint32_t NextGeneration(uint32_t generation) {
    return generation + 1 == 0 ? 1 : generation + 1;
}

/// Values in reusable slots addressed by SlotId. Removing a value moves its slot's generation
/// on, so the handles to it read as missing; the most recently freed slot is taken first, and
/// a new one only when none is free, so the same run of inserts and removes always lands in
/// the same slots.
template <class T, template <class> class Allocator = std::allocator>
class SlotMap {
public:
    /// Keeps room for count values.
    void Reserve(size_t count) {
        slots_.reserve(count);
        free_.reserve(count);
    }

    /// Takes a slot holding T{}; the caller fills it in through Value.
    SlotId Insert() {
        uint32_t index;
        if (free_.empty()) {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        Slot& slot = slots_[index];
        slot.live = true;
        return {index, slot.generation};
    }
    /// Takes a slot holding value.
    SlotId Insert(T value) {
        SlotId id = Insert();
        slots_[id.index].value = std::move(value);
        return id;
    }

    /// Hands back a live value's slot; the value is returned to the caller, who decides when
    /// it ends.
    T Remove(SlotId id) {
        HOP_ASSERT(Get(id) != nullptr);
        Slot& slot = slots_[id.index];
        T value = std::move(slot.value);
        slot.value = T{};
        slot.live = false;
        slot.generation = NextGeneration(slot.generation);
        free_.push_back(id.index);
        return value;
    }

    /// The value behind a handle, or nullptr when it was removed or never issued.
    T* Get(SlotId id) { return const_cast<T*>(std::as_const(*this).Get(id)); }
    /// The value behind a handle, or nullptr when it was removed or never issued.
    const T* Get(SlotId id) const {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.live && slot.generation == id.generation ? &slot.value : nullptr;
    }
    /// The live value behind a handle; the handle must resolve.
    T& Value(SlotId id) {
        HOP_ASSERT(Get(id) != nullptr);
        return slots_[id.index].value;
    }

    /// Number of slots, live or free: the bound for IdAt.
    uint32_t SlotCount() const { return static_cast<uint32_t>(slots_.size()); }
    /// The handle of the value in slot index, or an unset one when the slot is free.
    SlotId IdAt(uint32_t index) const {
        const Slot& slot = slots_[index];
        return slot.live ? SlotId{index, slot.generation} : SlotId{};
    }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };

    std::vector<Slot, Allocator<Slot>> slots_;
    std::vector<uint32_t, Allocator<uint32_t>> free_;
};

}  // namespace hop
