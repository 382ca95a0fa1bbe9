#include "engine/physics/BulletMemory.h"

#include <algorithm>
#include <cstdint>

#include "engine/memory/BlockPool.h"

namespace hop {

namespace {

/// Written just before the memory handed to Bullet: where its block starts and how big it is.
struct BlockHeader {
    void* block;
    size_t bytes;
};

constexpr size_t kHeaderRoom = block_pool::kAlignment;
static_assert(sizeof(BlockHeader) <= kHeaderRoom);

}  // namespace

void* AllocateForBullet(size_t size, int alignment) {
    const size_t align = std::max(block_pool::kAlignment, static_cast<size_t>(alignment));
    // Pool blocks are 16-byte aligned: a larger alignment needs room to move up to it.
    const size_t slack = align - block_pool::kAlignment;
    const size_t bytes = kHeaderRoom + slack + size;
    auto* block = static_cast<unsigned char*>(block_pool::Allocate(bytes));
    const uintptr_t start = reinterpret_cast<uintptr_t>(block + kHeaderRoom);
    unsigned char* memory = block + kHeaderRoom + ((align - start % align) % align);
    reinterpret_cast<BlockHeader*>(memory)[-1] = BlockHeader{block, bytes};
    return memory;
}

void ReleaseForBullet(void* memory) {
    if (!memory) {
        return;
    }
    const BlockHeader header = static_cast<BlockHeader*>(memory)[-1];
    block_pool::Release(header.block, header.bytes);
}

}  // namespace hop
