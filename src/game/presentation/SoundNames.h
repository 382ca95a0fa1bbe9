#pragma once

#include <array>
#include <string_view>

namespace hop {

/// The names the game plays from the sound catalogue, as the scene file spells them.
inline constexpr std::string_view kStackingSound = "Stacking_1";
inline constexpr std::string_view kJumpSound = "Jump";
inline constexpr std::string_view kHitSound = "HitSound";
inline constexpr std::string_view kVictorySound = "Victory";
inline constexpr std::string_view kDefeatSound = "Defeat";

/// Every name above: a catalogue must have an entry for each.
inline constexpr std::array kPlayedSounds = {kStackingSound, kJumpSound, kHitSound, kVictorySound,
                                             kDefeatSound};

}  // namespace hop
