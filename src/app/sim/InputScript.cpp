#include "app/sim/InputScript.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/serial/FileLimits.h"
#include "engine/serial/JsonValues.h"

namespace hop {

using nlohmann::ordered_json;

namespace {

struct ScriptError {
    std::string message;
};

float Coordinate(const ordered_json& value, const std::string& path) {
    if (!value.is_number()) {
        throw ScriptError{path + ": expected a number"};
    }
    // A point must fit a float: a larger one would turn into infinity and record as null.
    if (!(std::fabs(value.get<double>()) <= FLT_MAX)) {
        throw ScriptError{path + ": number out of range"};
    }
    return static_cast<float>(value.get<double>());
}

ScriptEvent ParseEntry(const ordered_json& entry, const std::string& path) {
    if (!entry.is_object()) {
        throw ScriptError{path + ": expected an object"};
    }
    ScriptEvent event;
    auto frame = entry.find("frame");
    if (frame == entry.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0) {
        throw ScriptError{path + ".frame: expected a frame number of 0 or more"};
    }
    event.frame = frame->get<int64_t>();
    int kinds = 0;
    for (const auto& [key, value] : entry.items()) {
        if (key == "frame") {
            continue;
        }
        std::string where = path + "." + key;
        ++kinds;
        if (key == "press") {
            event.kind = ScriptEvent::Kind::Press;
            if (value == true) {
                event.atCentre = true;
            } else if (value.is_array() && value.size() == 2) {
                event.x = Coordinate(value[0], where + "[0]");
                event.y = Coordinate(value[1], where + "[1]");
            } else {
                throw ScriptError{where + ": expected [x, y] or true"};
            }
        } else if (key == "down" || key == "up") {
            event.kind = key == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Up;
            if (!value.is_array() || value.size() != 2) {
                throw ScriptError{where + ": expected [x, y]"};
            }
            event.x = Coordinate(value[0], where + "[0]");
            event.y = Coordinate(value[1], where + "[1]");
        } else if (key == "button") {
            event.kind = ScriptEvent::Kind::Button;
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                throw ScriptError{where + ": expected an operation name"};
            }
            event.operation = value.get<std::string>();
        } else if (key == "dt") {
            event.kind = ScriptEvent::Kind::FrameTime;
            if (!value.is_number() || !(value.get<double>() > 0.0) ||
                !std::isfinite(value.get<double>())) {
                throw ScriptError{where + ": expected a frame time above 0 seconds"};
            }
            event.frameTime = value.get<double>();
        } else {
            throw ScriptError{where + ": unknown key (expected press, down, up, button or dt)"};
        }
    }
    if (kinds != 1) {
        throw ScriptError{path + ": needs exactly one of press, down, up, button or dt"};
    }
    return event;
}

std::vector<ScriptEvent> ParseEvents(const ordered_json& list, const std::string& path) {
    if (!list.is_array()) {
        throw ScriptError{path + ": expected a list of events"};
    }
    if (list.size() > kMaxScriptEvents) {
        throw ScriptError{(path.empty() ? "" : path + ": ") + std::to_string(list.size()) +
                          " events is over the limit of " + std::to_string(kMaxScriptEvents) +
                          " for an input script"};
    }
    std::vector<ScriptEvent> events;
    for (size_t i = 0; i < list.size(); ++i) {
        events.push_back(ParseEntry(list[i], path + "[" + std::to_string(i) + "]"));
    }
    return events;
}

/// A seed as a string of digits (a JSON reader may keep numbers as doubles, which lose the low
/// bits of a 64-bit seed), or as a whole number.
uint64_t ParseSeed(const ordered_json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>();
    }
    if (value.is_string()) {
        const std::string& digits = value.get_ref<const std::string&>();
        const char* end = digits.data() + digits.size();
        uint64_t seed = 0;
        auto [next, fault] = std::from_chars(digits.data(), end, seed);
        if (fault == std::errc() && next == end && !digits.empty()) {
            return seed;
        }
    }
    throw ScriptError{"seed: expected a whole number from 0 to 2^64-1, as a string of digits"};
}

/// A bare list of events, or an object with the version, the seed, the scene's hash and the
/// events.
InputScript ParseDocument(const ordered_json& document) {
    InputScript script;
    if (document.is_array()) {
        script.events = ParseEvents(document, "");
        return script;
    }
    if (!document.is_object() || !document.contains("events")) {
        throw ScriptError{"expected a list of events or an object with \"events\""};
    }
    for (const auto& [key, value] : document.items()) {
        if (key == "version") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                throw ScriptError{"version: expected the version of the game that recorded it"};
            }
            script.version = value.get<std::string>();
        } else if (key == "seed") {
            script.seed = ParseSeed(value);
        } else if (key == "scene") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                throw ScriptError{"scene: expected the scene file's hash"};
            }
            script.sceneHash = value.get<std::string>();
        } else if (key == "events") {
            script.events = ParseEvents(value, "events");
        } else {
            throw ScriptError{key + ": unknown key (expected version, seed, scene or events)"};
        }
    }
    return script;
}

ordered_json EventJson(const ScriptEvent& event) {
    ordered_json entry = {{"frame", event.frame}};
    switch (event.kind) {
        case ScriptEvent::Kind::Press:
            entry["press"] =
                event.atCentre ? ordered_json(true) : ordered_json::array({event.x, event.y});
            break;
        case ScriptEvent::Kind::Down:
            entry["down"] = ordered_json::array({event.x, event.y});
            break;
        case ScriptEvent::Kind::Up:
            entry["up"] = ordered_json::array({event.x, event.y});
            break;
        case ScriptEvent::Kind::Button:
            entry["button"] = event.operation;
            break;
        case ScriptEvent::Kind::FrameTime:
            entry["dt"] = event.frameTime;
            break;
    }
    return entry;
}

}  // namespace

std::optional<InputScript> InputScript::Read(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadLimitedFile(path, kScriptFileLimits, text, error)) {
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& label,
                                              std::string& error) {
    if (!CheckJsonSize(text, kScriptFileLimits, label, error)) {
        return std::nullopt;
    }
    ordered_json document;
    // A number beyond the range of a double fails as out_of_range, not as parse_error.
    try {
        document = ordered_json::parse(text);
    } catch (const ordered_json::exception& fault) {
        error = label + ": malformed JSON: " + fault.what();
        return std::nullopt;
    }
    InputScript script;
    try {
        script = ParseDocument(document);
    } catch (const ScriptError& fault) {
        error = label + ": " + Printable(fault.message);
        return std::nullopt;
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::string InputScript::ToJson() const {
    ordered_json list = ordered_json::array();
    for (const ScriptEvent& event : events) {
        list.push_back(EventJson(event));
    }
    ordered_json header = ordered_json::object();
    if (!version.empty()) {
        header["version"] = version;
    }
    if (seed) {
        header["seed"] = std::to_string(*seed);
    }
    if (!sceneHash.empty()) {
        header["scene"] = sceneHash;
    }
    // One event a line, so a recording reads and diffs line by line.
    std::string indent = header.empty() ? "  " : "    ";
    std::string text = "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        text += indent + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    }
    if (header.empty()) {
        return text + "]\n";
    }
    std::string object = "{\n";
    for (const auto& [key, value] : header.items()) {
        object += "  \"" + key + "\": " + value.dump() + ",\n";
    }
    return object + "  \"events\": " + text + "  ]\n}\n";
}

}  // namespace hop
