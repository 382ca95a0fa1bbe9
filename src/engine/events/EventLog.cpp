#include "engine/events/EventLog.h"

namespace hop {

const char* EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Sound:
            return "sound";
        case EventKind::Haptic:
            return "haptic";
        case EventKind::Reload:
            return "reload";
        case EventKind::Game:
            return "game";
    }
    return "unknown";
}

std::string_view Event::KindName() const {
    return kind == EventKind::Game ? std::string_view(name) : EventKindName(kind);
}

const EventValue* Event::Value(std::string_view key) const {
    for (const EventValue& value : Values()) {
        if (value.key == key) {
            return &value;
        }
    }
    return nullptr;
}

const std::string& Event::Text(std::string_view key) const {
    static const std::string kNone;
    const EventValue* value = Value(key);
    return value ? value->text : kNone;
}

bool Event::Flag(std::string_view key) const {
    const EventValue* value = Value(key);
    return value && value->flag;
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
    event.volume = 0.0f;
    event.pitch = 0.0f;
    event.valueCount = 0;
    return event;
}

}  // namespace hop
