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

Event& EventLog::Append() {
    if (count_ == events_.size()) {
        events_.emplace_back();
        return events_[count_++];
    }
    // A slot left by Clear: its strings keep their room for the new texts.
    Event& event = events_[count_++];
    event.frame = 0;
    event.kind = EventKind::Sound;
    event.name.clear();
    event.field.clear();
    event.volume = 0.0f;
    event.pitch = 0.0f;
    event.flag = false;
    return event;
}

}  // namespace hop
