#pragma once

namespace hop {

/// The feedback a haptic request asks for: one of the device's patterns, or its plain
/// vibration (Classic).
enum class HapticPattern { Classic, Selection, Light, Medium, Warning, Success, Failure };

/// The pattern's name in reports ("classic", "selection", "light", "medium", "warning",
/// "success", "failure").
const char* HapticPatternName(HapticPattern pattern);

}  // namespace hop
