#include "engine/haptics/HapticPattern.h"

namespace hop {

const char* HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Classic:
            return "classic";
        case HapticPattern::Selection:
            return "selection";
        case HapticPattern::Light:
            return "light";
        case HapticPattern::Medium:
            return "medium";
        case HapticPattern::Warning:
            return "warning";
        case HapticPattern::Success:
            return "success";
        case HapticPattern::Failure:
            return "failure";
    }
    return "classic";
}

}  // namespace hop
