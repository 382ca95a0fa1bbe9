#pragma once

#include <cstdint>
#include <string_view>

#include "engine/events/EventLog.h"

namespace hop {

/// A sound of the catalogue was played, with the volume and pitch it got.
void ReportSound(std::string_view name, float volume, float pitch);
/// A haptic pattern was requested.
void ReportHaptic(std::string_view pattern);

/// A report of the game's own: a kind name (the dump's "kind") and up to Event::kMaxValues
/// named values, which the dump writes in the order they are added. Does nothing when no log
/// is attached.
class GameReport {
public:
    /// Starts a report of kind at the end of the log.
    explicit GameReport(std::string_view kind);

    /// Adds a text value.
    GameReport& Text(std::string_view key, std::string_view value);
    /// Adds a yes-or-no value.
    GameReport& Flag(std::string_view key, bool value);
    /// Adds a whole-number value.
    GameReport& Count(std::string_view key, int64_t value);
    /// Adds a measured value.
    GameReport& Amount(std::string_view key, float value);

private:
    EventValue* Next(std::string_view key, EventValue::Type type);

    Event* event_ = nullptr;
};

}  // namespace hop
