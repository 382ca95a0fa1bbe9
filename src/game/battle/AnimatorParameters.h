#pragma once

#include <string_view>

namespace hop {

/// The animator parameters of a fighter unit, as the unit templates of the scene file name them.
inline constexpr std::string_view kJumpedParameter = "isJumped";
inline constexpr std::string_view kRunningParameter = "isRunning";
inline constexpr std::string_view kFightingParameter = "isFighting";
inline constexpr std::string_view kDeadParameter = "isDead";
inline constexpr std::string_view kWonParameter = "isWon";

}  // namespace hop
