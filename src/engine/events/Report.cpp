#include "engine/events/Report.h"

#include "engine/events/EventLog.h"
#include "engine/scene/Engine.h"

namespace hop {

namespace {

void Add(EventKind kind, std::string_view name, std::string_view field, float volume, float pitch,
         bool flag) {
    EventLog* log = Engine().events;
    if (!log) {
        return;
    }
    Event& event = log->Append();
    event.frame = Engine().clock.frame;
    event.kind = kind;
    event.name.assign(name);
    event.field.assign(field);
    event.volume = volume;
    event.pitch = pitch;
    event.flag = flag;
}

}  // namespace

void ReportSound(std::string_view name, float volume, float pitch) {
    Add(EventKind::Sound, name, {}, volume, pitch, false);
}

void ReportHaptic(std::string_view pattern) {
    Add(EventKind::Haptic, pattern, {}, 0, 0, false);
}

void ReportScreen(std::string_view name, std::string_view field, bool shown) {
    Add(EventKind::Screen, name, field, 0, 0, shown);
}

void ReportOutcome(bool won) {
    Add(EventKind::Outcome, {}, {}, 0, 0, won);
}

}  // namespace hop
