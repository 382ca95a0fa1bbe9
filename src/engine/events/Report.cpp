#include "engine/events/Report.h"

#include "engine/Assert.h"
#include "engine/scene/Engine.h"

namespace hop {

namespace {

Event* Add(EventKind kind, std::string_view name) {
    EventLog* log = Engine().events;
    if (!log) {
        return nullptr;
    }
    Event& event = log->Append();
    event.frame = Engine().clock.frame;
    event.kind = kind;
    event.name.assign(name);
    return &event;
}

}  // namespace

void ReportSound(std::string_view name, float volume, float pitch) {
    if (Event* event = Add(EventKind::Sound, name)) {
        event->volume = volume;
        event->pitch = pitch;
    }
}

void ReportHaptic(std::string_view pattern) {
    Add(EventKind::Haptic, pattern);
}

GameReport::GameReport(std::string_view kind) : event_(Add(EventKind::Game, kind)) {}

EventValue* GameReport::Next(std::string_view key, EventValue::Type type) {
    if (!event_) {
        return nullptr;
    }
    HOP_ASSERT(event_->valueCount < Event::kMaxValues);
    if (event_->valueCount == Event::kMaxValues) {
        return nullptr;
    }
    // A slot reused after a Clear keeps its texts' room.
    EventValue& value = event_->values[event_->valueCount++];
    value.key.assign(key);
    value.type = type;
    value.text.clear();
    value.flag = false;
    value.count = 0;
    value.amount = 0.0f;
    return &value;
}

GameReport& GameReport::Text(std::string_view key, std::string_view text) {
    if (EventValue* value = Next(key, EventValue::Type::Text)) {
        value->text.assign(text);
    }
    return *this;
}

GameReport& GameReport::Flag(std::string_view key, bool flag) {
    if (EventValue* value = Next(key, EventValue::Type::Flag)) {
        value->flag = flag;
    }
    return *this;
}

GameReport& GameReport::Count(std::string_view key, int64_t count) {
    if (EventValue* value = Next(key, EventValue::Type::Count)) {
        value->count = count;
    }
    return *this;
}

GameReport& GameReport::Amount(std::string_view key, float amount) {
    if (EventValue* value = Next(key, EventValue::Type::Amount)) {
        value->amount = amount;
    }
    return *this;
}

}  // namespace hop
