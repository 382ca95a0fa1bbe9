#include "game/presentation/Vibrations.h"

#include "engine/events/Report.h"

namespace hop {

void Vibrations::ShakePhoneSelectionImpact() {
    ReportHaptic("selection");
}

void Vibrations::ShakePhoneSuccess() {
    ReportHaptic("success");
}

void Vibrations::ShakePhoneFailure() {
    ReportHaptic("failure");
}

}  // namespace hop
