#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/PairCacheReserve.h"

namespace hop {
namespace {

std::vector<btBroadphaseProxy> Proxies(int count) {
    std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        proxies[static_cast<size_t>(i)].m_uniqueId = 1000 + i;
        proxies[static_cast<size_t>(i)].m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        proxies[static_cast<size_t>(i)].m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    return proxies;
}

TEST(PairCacheReserveTest, LeavesAnEmptyCacheThatTakesThatManyPairsWithoutGrowing) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btHashedOverlappingPairCache cache;
    constexpr int kPairs = 1500;
    ReservePairCache(cache, dispatcher, kPairs);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
    const int capacity = cache.getOverlappingPairArray().capacity();
    EXPECT_GE(capacity, kPairs);

    // 55 proxies make 1,485 distinct pairs: all found again, none stale from the stand-ins.
    std::vector<btBroadphaseProxy> proxies = Proxies(55);
    int added = 0;
    for (size_t a = 0; a < proxies.size(); ++a) {
        for (size_t b = a + 1; b < proxies.size(); ++b) {
            cache.addOverlappingPair(&proxies[a], &proxies[b]);
            ++added;
        }
    }
    EXPECT_EQ(cache.getNumOverlappingPairs(), added);
    EXPECT_EQ(cache.getOverlappingPairArray().capacity(), capacity);
    EXPECT_NE(cache.findPair(&proxies[3], &proxies[40]), nullptr);
}

}  // namespace
}  // namespace hop
