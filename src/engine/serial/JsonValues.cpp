#include "engine/serial/JsonValues.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/serial/FileLimits.h"

namespace hop {

using nlohmann::ordered_json;

std::string JsonPath::Text() const {
    if (text_) {
        return *text_;
    }
    if (key_) {
        return parent_->Text() + "." + key_;
    }
    return parent_->Text() + "[" + std::to_string(index_) + "]";
}

void RequireKeys(const ordered_json& entry, const std::string& path,
                 std::initializer_list<const char*> allowed) {
    if (!entry.is_object()) {
        throw SceneError(path, "expected an object");
    }
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* name : allowed) {
            // The first letters tell most keys apart without measuring the names.
            known |= key[0] == name[0] && key == name;
        }
        if (!known) {
            throw SceneError(path + "." + key, "unknown key");
        }
    }
}

const ordered_json& ArrayAt(const ordered_json& entry, const char* key, const std::string& path) {
    static const ordered_json kEmpty = ordered_json::array();
    auto found = entry.find(key);
    if (found == entry.end()) {
        return kEmpty;
    }
    if (!found->is_array()) {
        throw SceneError(path + "." + key, "expected a list");
    }
    return *found;
}

float ReadFloat(const ordered_json& value, const JsonPath& path) {
    if (!value.is_number()) {
        throw SceneError(path.Text(), "expected a number");
    }
    double number = value.get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        throw SceneError(path.Text(), "number out of range");
    }
    return static_cast<float>(number);
}

namespace {

float ChannelOf(const ordered_json& value, size_t index, const JsonPath& path) {
    float channel = ReadFloat(value[index], JsonPath(path, index));
    if (channel < 0.0f || channel > 1.0f) {
        throw SceneError(path.Text(), "colour channels lie between 0 and 1");
    }
    return channel;
}

float ReadBounded(const ordered_json& note, const char* key, float fallback, float low, float high,
                  const std::string& path) {
    auto found = note.find(key);
    if (found == note.end()) {
        return fallback;
    }
    float value = ReadFloat(*found, path + "." + key);
    if (value < low || value > high) {
        char range[64];
        std::snprintf(range, sizeof range, "expected a number from %g to %g", low, high);
        throw SceneError(path + "." + key, range);
    }
    return value;
}

ToneNote ReadNote(const ordered_json& note, float previousEnd, const std::string& path) {
    constexpr float kLowestHz = 1.0f;
    constexpr float kHighestHz = 20000.0f;
    constexpr float kLongestSeconds = 10.0f;
    if (!note.is_object()) {
        throw SceneError(path, "expected a note object");
    }
    for (const auto& [key, value] : note.items()) {
        if (key != "wave" && key != "from" && key != "to" && key != "seconds" && key != "volume" &&
            key != "decay" && key != "at" && key != "attack" && key != "release") {
            throw SceneError(path + "." + key, "unknown key");
        }
    }
    ToneNote tone;
    if (note.contains("wave")) {
        const ordered_json& wave = note["wave"];
        if (!wave.is_string() || !WaveformFromName(wave.get<std::string>(), tone.wave)) {
            throw SceneError(path + ".wave", "expected sine, square, triangle, saw or noise");
        }
    }
    if (!note.contains("seconds")) {
        throw SceneError(path, "missing \"seconds\"");
    }
    tone.from = ReadBounded(note, "from", tone.from, kLowestHz, kHighestHz, path);
    tone.to = ReadBounded(note, "to", tone.from, kLowestHz, kHighestHz, path);
    tone.seconds = ReadBounded(note, "seconds", tone.seconds, 0.001f, kLongestSeconds, path);
    tone.volume = ReadBounded(note, "volume", tone.volume, 0.0f, 1.0f, path);
    tone.decay = ReadBounded(note, "decay", tone.decay, 0.0f, 1000.0f, path);
    tone.at = ReadBounded(note, "at", previousEnd, 0.0f, kLongestSeconds, path);
    tone.attack = ReadBounded(note, "attack", tone.attack, 0.0f, kLongestSeconds, path);
    tone.release = ReadBounded(note, "release", tone.release, 0.0f, kLongestSeconds, path);
    return tone;
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string printable;
    printable.reserve(text.size());
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (c == '\n') {
            printable += "\\n";
        } else if (c == '\t') {
            printable += "\\t";
        } else if (code < 0x20 || code == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", code);
            printable += escape;
        } else {
            printable += c;
        }
    }
    return printable;
}

AudioClip ReadClip(const std::string& name, const ordered_json& value, const std::string& path) {
    if (!value.is_array() || value.empty()) {
        throw SceneError(path, "expected a non-empty list of notes");
    }
    if (value.size() > kMaxClipNotes) {
        throw SceneError(path, std::to_string(value.size()) + " notes is over the limit of " +
                                   std::to_string(kMaxClipNotes) + " for a clip");
    }
    AudioClip clip;
    clip.name = name;
    float end = 0.0f;
    for (size_t i = 0; i < value.size(); ++i) {
        clip.notes.push_back(ReadNote(value[i], end, path + "[" + std::to_string(i) + "]"));
        end = clip.notes.back().at + clip.notes.back().seconds;
    }
    return clip;
}

Vec3 ReadVec3(const ordered_json& value, const JsonPath& path) {
    if (!value.is_array() || value.size() != 3) {
        throw SceneError(path.Text(), "expected [x, y, z]");
    }
    return {ReadFloat(value[0], JsonPath(path, size_t{0})),
            ReadFloat(value[1], JsonPath(path, size_t{1})),
            ReadFloat(value[2], JsonPath(path, size_t{2}))};
}

Color ReadColor(const ordered_json& value, const JsonPath& path) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        throw SceneError(path.Text(), "expected a colour [r, g, b] or [r, g, b, a]");
    }
    return {ChannelOf(value, 0, path), ChannelOf(value, 1, path), ChannelOf(value, 2, path),
            value.size() == 4 ? ChannelOf(value, 3, path) : 1.0f};
}

}  // namespace hop
