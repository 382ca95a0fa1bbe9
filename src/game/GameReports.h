#pragma once

#include <cstdint>
#include <string_view>

namespace hop {

struct Event;

/// The kind name of a screen's report: {"name", "field", "shown"}.
inline constexpr std::string_view kScreenReport = "screen";
/// The kind name of a level outcome's report: {"won"}.
inline constexpr std::string_view kOutcomeReport = "outcome";
/// The kind name of a placement's feedback: {"name": "perfect", "streak"} or {"name": "cut",
/// "size"}.
inline constexpr std::string_view kFeedbackReport = "feedback";

/// A screen (the UIManager field) was shown or hidden.
void ReportScreen(std::string_view name, std::string_view field, bool shown);
/// The level's outcome was decided.
void ReportOutcome(bool won);
/// The player placed a block perfectly, the streak-th in a row.
void ReportPerfect(int32_t streak);
/// The player's placement lost size along the slide axis.
void ReportCut(float size);
/// Whether event is a level outcome's report.
bool IsOutcome(const Event& event);
/// Whether an outcome's report says the level was won.
bool OutcomeWon(const Event& event);

}  // namespace hop
