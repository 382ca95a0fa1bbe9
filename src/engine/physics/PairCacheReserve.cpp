#include "engine/physics/PairCacheReserve.h"

#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

namespace hop {

void ReservePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    // The fewest proxies whose distinct pairs number at least pairs.
    int proxyCount = 2;
    while (proxyCount * (proxyCount - 1) / 2 < pairs) {
        ++proxyCount;
    }
    std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(proxyCount));
    for (int i = 0; i < proxyCount; ++i) {
        btBroadphaseProxy& proxy = proxies[static_cast<size_t>(i)];
        proxy.m_uniqueId = i + 1;
        proxy.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        proxy.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    std::vector<std::pair<int, int>> added;
    added.reserve(static_cast<size_t>(pairs));
    for (int a = 0; a < proxyCount && static_cast<int>(added.size()) < pairs; ++a) {
        for (int b = a + 1; b < proxyCount && static_cast<int>(added.size()) < pairs; ++b) {
            cache.addOverlappingPair(&proxies[static_cast<size_t>(a)],
                                     &proxies[static_cast<size_t>(b)]);
            added.emplace_back(a, b);
        }
    }
    // Newest first: each removal then takes the list's last pair, with nothing to move.
    for (auto pair = added.rbegin(); pair != added.rend(); ++pair) {
        cache.removeOverlappingPair(&proxies[static_cast<size_t>(pair->first)],
                                    &proxies[static_cast<size_t>(pair->second)], &dispatcher);
    }
}

}  // namespace hop
