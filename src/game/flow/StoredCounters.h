#pragma once

#include <cstdint>

namespace hop {

/// Material themes the stored theme counter cycles through.
inline constexpr int32_t kThemeCount = 3;

/// value clamped into a stored 32-bit counter: stored counters come from the player's device and
/// may be anything, so sums and products saturate instead of overflowing.
int32_t SaturateToInt32(int64_t value);

/// The stored material theme; a value outside the themes (a store from another build, or
/// edited) is taken as the first theme.
int32_t StoredMaterialCount();

}  // namespace hop
