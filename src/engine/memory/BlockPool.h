#pragma once

#include <cstddef>

namespace hop {

/// Memory for what the engine makes and drops while a game runs (scene objects, components,
/// their lists, physics bodies, Bullet's own lists, routine frames). Sizes are rounded up to
/// classes; a released block waits on its class's free list for the next request of that class,
/// so building a scene again, or growing one back to a size it had before, takes nothing from the
/// heap. Blocks are 16-byte aligned; pooled ones live as long as the process. One pool for the
/// process: the engine runs on one thread. Under AddressSanitizer blocks come straight from the
/// heap, so a block used after its release is reported instead of being hidden by reuse.
namespace block_pool {

/// Alignment of every block.
inline constexpr size_t kAlignment = 16;
/// The largest request that is pooled (room for a 400-a-side battle's lists of contacts). Bigger
/// ones, such as the physics world's pools, made once per level and sized from its bodies, go to
/// the heap and back as they are, so a big level's blocks do not stay behind it.
inline constexpr size_t kLargestPooledBytes = size_t{1} << 18;

/// A block of at least size bytes.
void* Allocate(size_t size);
/// Gives back a block from Allocate(size), with the same size.
void Release(void* block, size_t size) noexcept;
/// The bytes a request of size is given (its class's size).
size_t ClassBytes(size_t size);

}  // namespace block_pool

/// Base of classes whose objects live in the block pool; a class with a virtual destructor
/// releases each object with its own size.
struct PooledObject {
    /// Takes the object's memory from the pool.
    static void* operator new(size_t size) { return block_pool::Allocate(size); }
    /// Gives it back.
    static void operator delete(void* pointer, size_t size) noexcept {
        block_pool::Release(pointer, size);
    }
};

}  // namespace hop
