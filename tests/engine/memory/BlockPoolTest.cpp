#include "engine/memory/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "engine/physics/BulletMemory.h"

namespace hop {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool Aligned(const void* pointer, size_t alignment) {
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}

TEST(BlockPoolTest, ClassesHoldTheRequestAndWasteAtMostAQuarter) {
    size_t previous = 0;
    for (size_t size :
         {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{255}, size_t{256},
          size_t{257}, size_t{320}, size_t{321}, size_t{511}, size_t{512}, size_t{513},
          size_t{4097}, size_t{60000}, block_pool::kLargestPooledBytes}) {
        SCOPED_TRACE(size);
        const size_t bytes = block_pool::ClassBytes(size);
        EXPECT_GE(bytes, size);
        EXPECT_GE(bytes, previous);
        if (!kSanitized) {
            EXPECT_EQ(bytes % block_pool::kAlignment, 0u);
            EXPECT_LE(bytes, size + size / 4 + block_pool::kAlignment);
        }
        previous = bytes;
    }
    const size_t unpooled = block_pool::kLargestPooledBytes + 1;
    EXPECT_EQ(block_pool::ClassBytes(unpooled), unpooled);
}

TEST(BlockPoolTest, AReleasedBlockIsHandedOutAgainForTheSameClass) {
    if (kSanitized) {
        GTEST_SKIP() << "under AddressSanitizer blocks come straight from the heap";
    }
    for (size_t size : {size_t{24}, size_t{300}, size_t{5000}}) {
        void* first = block_pool::Allocate(size);
        block_pool::Release(first, size);
        void* again = block_pool::Allocate(block_pool::ClassBytes(size));
        EXPECT_EQ(again, first) << size;
        block_pool::Release(again, block_pool::ClassBytes(size));
    }
}

TEST(BlockPoolTest, LiveBlocksAreAlignedAndDoNotOverlap) {
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 100; ++i) {
        auto* block = static_cast<unsigned char*>(block_pool::Allocate(40));
        ASSERT_TRUE(Aligned(block, block_pool::kAlignment));
        std::memset(block, i, 40);
        blocks.push_back(block);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(blocks[static_cast<size_t>(i)][39], static_cast<unsigned char>(i));
        block_pool::Release(blocks[static_cast<size_t>(i)], 40);
    }
}

TEST(BlockPoolTest, PooledVectorsGrowAndKeepTheirValues) {
    PooledVector<int> values;
    for (int i = 0; i < 10000; ++i) {
        values.push_back(i);
    }
    PooledVector<int> copy = values;
    values.clear();
    values.shrink_to_fit();
    ASSERT_EQ(copy.size(), 10000u);
    EXPECT_EQ(copy.front(), 0);
    EXPECT_EQ(copy.back(), 9999);
}

TEST(BlockPoolTest, BulletGetsTheAlignmentItAsksFor) {
    for (int alignment : {1, 4, 16, 32, 64, 128}) {
        void* memory = AllocateForBullet(100, alignment);
        EXPECT_TRUE(Aligned(memory, static_cast<size_t>(std::max(alignment, 16)))) << alignment;
        std::memset(memory, 0xab, 100);
        ReleaseForBullet(memory);
    }
    ReleaseForBullet(nullptr);
}

}  // namespace
}  // namespace hop
