/*
 * Builds each report by chaining its fields onto a GameReport, and reads outcomes back by the same
 * kind and field names.
 */
#include "game/GameReports.h"

#include "engine/events/Report.h"

namespace hop {

void ReportScreen(std::string_view name, std::string_view field, bool shown) {
    GameReport(kScreenReport).Text("name", name).Text("field", field).Flag("shown", shown);
}

void ReportOutcome(bool won) {
    GameReport(kOutcomeReport).Flag("won", won);
}

void ReportPerfect(int32_t streak) {
    GameReport(kFeedbackReport).Text("name", "perfect").Count("streak", streak);
}

void ReportCut(float size) {
    GameReport(kFeedbackReport).Text("name", "cut").Amount("size", size);
}

bool IsOutcome(const Event& event) {
    return event.Is(kOutcomeReport);
}

// Reads the flag without checking the kind, so ask IsOutcome first.
bool OutcomeWon(const Event& event) {
    return event.Flag("won");
}

}  // namespace hop
