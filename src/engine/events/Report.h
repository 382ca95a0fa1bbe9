#pragma once

#include <string_view>

namespace hop {

/// A sound of the catalogue was played, with the volume and pitch it got.
void ReportSound(std::string_view name, float volume, float pitch);
/// A haptic pattern was requested.
void ReportHaptic(std::string_view pattern);
/// A screen (the UIManager field) was shown or hidden.
void ReportScreen(std::string_view name, std::string_view field, bool shown);
/// The level's outcome was decided.
void ReportOutcome(bool won);

}  // namespace hop
