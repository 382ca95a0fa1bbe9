#pragma once

class btDispatcher;
class btOverlappingPairCache;

namespace hop {

/// Grows an empty pair cache's pair list and hash tables to hold at least pairs pairs, by adding
/// that many pairs of stand-in proxies and removing them again: Bullet offers no reserve, and
/// otherwise doubles both in the middle of a crowded step. The cache is left empty.
void ReservePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs);

}  // namespace hop
