/*
 * Brings counters back into range: 2147483648 saturates to 2147483647, and a stored theme of 3 or
 * -1 is read as 0, without rewriting the store.
 */
#include "game/flow/StoredCounters.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/StoreKeys.h"

namespace hop {

int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t StoredMaterialCount() {
    int32_t stored = Engine().store->GetInt(kMaterialCountKey);
    return stored >= 0 && stored < kThemeCount ? stored : 0;
}

}  // namespace hop
