#include "engine/memory/BlockPool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

namespace hop::block_pool {

namespace {

// Classes: steps of 16 bytes up to 256, then four to each doubling, so a block is at most a
// quarter bigger than asked for.
constexpr size_t kSmallStep = 16;
constexpr size_t kSmallClasses = 16;
constexpr size_t kSmallLimit = kSmallStep * kSmallClasses;
constexpr unsigned kSmallLimitBits = 8;
constexpr size_t kClassesPerDoubling = 4;
constexpr unsigned kLargestPooledBits = 18;
static_assert(kLargestPooledBytes == size_t{1} << kLargestPooledBits);
constexpr size_t kClassCount =
    kSmallClasses + (kLargestPooledBits - kSmallLimitBits) * kClassesPerDoubling;
// A small class whose free list runs dry gets a slab of as many blocks as it has in use (at
// least this many), so climbing to a peak of n objects takes about log2(n) allocations, not n.
// Bigger blocks (the long lists) come one at a time.
constexpr size_t kMinSlabBlocks = 16;
constexpr size_t kLargestSlabBlock = 2048;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct BlockClass {
    FreeBlock* free = nullptr;
    size_t inUse = 0;
};

constinit BlockClass blockClasses[kClassCount] = {};

constexpr std::align_val_t kHeapAlignment{kAlignment};

size_t ClassOf(size_t size) {
    if (size <= kSmallLimit) {
        return size == 0 ? 0 : (size - 1) / kSmallStep;
    }
    const unsigned bits = static_cast<unsigned>(std::bit_width(size - 1));
    const unsigned stepBits = bits - 3;
    const size_t steps = (size + (size_t{1} << stepBits) - 1) >> stepBits;
    return kSmallClasses + (bits - kSmallLimitBits - 1) * kClassesPerDoubling +
           (steps - kClassesPerDoubling - 1);
}

size_t BytesOf(size_t blockClass) {
    if (blockClass < kSmallClasses) {
        return (blockClass + 1) * kSmallStep;
    }
    const size_t large = blockClass - kSmallClasses;
    const unsigned stepBits =
        kSmallLimitBits - 2 + static_cast<unsigned>(large / kClassesPerDoubling);
    return (kClassesPerDoubling + 1 + large % kClassesPerDoubling) << stepBits;
}

bool IsPooled(size_t size) {
    return kPooled && size <= kLargestPooledBytes;
}

// Slabs live as long as the process, as the blocks carved from them do.
void Refill(BlockClass& blocks, size_t blockBytes) {
    const size_t count =
        blockBytes <= kLargestSlabBlock ? std::max(kMinSlabBlocks, blocks.inUse) : 1;
    const size_t slabBytes = count * blockBytes;
    auto* slab = static_cast<unsigned char*>(::operator new(slabBytes, kHeapAlignment));
    for (size_t i = count; i-- > 0;) {
        blocks.free = ::new (slab + i * blockBytes) FreeBlock{blocks.free};
    }
}

}  // namespace

void* Allocate(size_t size) {
    if (!IsPooled(size)) {
        return ::operator new(size, kHeapAlignment);
    }
    const size_t blockClass = ClassOf(size);
    BlockClass& blocks = blockClasses[blockClass];
    if (!blocks.free) {
        Refill(blocks, BytesOf(blockClass));
    }
    FreeBlock* block = blocks.free;
    blocks.free = block->next;
    ++blocks.inUse;
    return block;
}

void Release(void* block, size_t size) noexcept {
    if (!block) {
        return;
    }
    if (!IsPooled(size)) {
        ::operator delete(block, kHeapAlignment);
        return;
    }
    BlockClass& blocks = blockClasses[ClassOf(size)];
    blocks.free = ::new (block) FreeBlock{blocks.free};
    --blocks.inUse;
}

size_t ClassBytes(size_t size) {
    return IsPooled(size) ? BytesOf(ClassOf(size)) : size;
}

}  // namespace hop::block_pool
