#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "engine/memory/BlockPool.h"

namespace hop {

/// A standard allocator over the block pool, for the lists of objects that come and go during
/// play: a list grown again to a length it had before reuses the blocks it gave back.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= block_pool::kAlignment, "the pool aligns to 16 bytes");
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    /// Room for count values.
    T* allocate(size_t count) {
        if (count > static_cast<size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(block_pool::Allocate(count * sizeof(T)));
    }
    /// Gives back room from allocate(count).
    void deallocate(T* values, size_t count) noexcept {
        block_pool::Release(values, count * sizeof(T));
    }

    /// Every pool allocator can release what any other made.
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

/// A vector whose storage comes from the block pool.
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace hop
