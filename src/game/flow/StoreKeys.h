#pragma once

namespace hop {

/// The keys of the persistent store, as stored on every player's device.
inline constexpr const char* kLevelCountKey = "LevelCount";
inline constexpr const char* kUILevelCountKey = "UI_LevelCount";
inline constexpr const char* kMaterialCountKey = "MaterialCount";
inline constexpr const char* kGradientCountKey = "GradientCount";
inline constexpr const char* kDiamondCountKey = "DiamondCount";
inline constexpr const char* kSoundEffectsStatusKey = "SoundEffectsStatusCount";
inline constexpr const char* kVibrationEffectsStatusKey = "VibrationEffectsStatusCount";

}  // namespace hop
