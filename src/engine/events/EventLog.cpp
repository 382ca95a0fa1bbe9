#include "engine/events/EventLog.h"

namespace hop {

const char* EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Sound:
            return "sound";
        case EventKind::Haptic:
            return "haptic";
        case EventKind::Screen:
            return "screen";
        case EventKind::Reload:
            return "reload";
        case EventKind::Outcome:
            return "outcome";
    }
    return "unknown";
}

}  // namespace hop
