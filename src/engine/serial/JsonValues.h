#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Color.h"
#include "common/Vec3.h"
#include "engine/scene/AudioClip.h"

namespace hop {

/// text with each control character written as an escape (\n, \t, \x1b), so a message that
/// quotes a file's keys and names stays on one line.
std::string Printable(const std::string& text);

/// A scene file fault: the JSON path and what is wrong with it.
struct SceneError : std::runtime_error {
    SceneError(const std::string& path, const std::string& what)
        : std::runtime_error(Printable(path + ": " + what)) {}
};

/// A JSON path that an error may name, put together only when one does: a text, or a key or an
/// index below another path. It points at what it was made from, so it lives only for a call.
class JsonPath {
public:
    // Implicit, so a path held as text passes wherever a JsonPath is taken.
    JsonPath(const std::string& text) : text_(&text) {}  // NOLINT(google-explicit-constructor)
    JsonPath(const JsonPath& parent, const char* key) : parent_(&parent), key_(key) {}
    JsonPath(const JsonPath& parent, size_t index) : parent_(&parent), index_(index) {}

    std::string Text() const;

private:
    const JsonPath* parent_ = nullptr;
    const std::string* text_ = nullptr;
    const char* key_ = nullptr;
    size_t index_ = 0;
};

/// Fails unless entry is an object whose keys are all among allowed.
void RequireKeys(const nlohmann::ordered_json& entry, const std::string& path,
                 std::initializer_list<const char*> allowed);
/// The list under key, or an empty list when entry has none; fails if it is not a list.
const nlohmann::ordered_json& ArrayAt(const nlohmann::ordered_json& entry, const char* key,
                                      const std::string& path);

/// Reads a number that fits a float; throws SceneError naming path otherwise.
float ReadFloat(const nlohmann::ordered_json& value, const JsonPath& path);
/// Reads [x, y, z]; throws SceneError naming path otherwise.
Vec3 ReadVec3(const nlohmann::ordered_json& value, const JsonPath& path);
/// Reads a colour [r, g, b] or [r, g, b, a], each in 0..1; throws SceneError naming path otherwise.
Color ReadColor(const nlohmann::ordered_json& value, const JsonPath& path);
/// Reads a clip recipe, a list of notes ({"wave", "from", "to", "seconds", "volume", "decay",
/// "at", "attack", "release"}), each starting where the previous one ends unless it gives "at";
/// throws SceneError naming path otherwise.
AudioClip ReadClip(const std::string& name, const nlohmann::ordered_json& value,
                   const std::string& path);

}  // namespace hop
