#include "engine/serial/SceneCheckRecord.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "common/Fnv1a.h"

namespace hop {

namespace {

using nlohmann::ordered_json;

/// Goes up whenever the loader would number or defer the same text differently, so that a
/// record made by an older loader is never trusted.
constexpr int64_t kLoaderVersion = 1;

std::string HashText(uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("fnv1a64:") + hex;
}

/// The hash of everything but "check", which guards the sizes against a damaged file.
std::string Seal(const ordered_json& record) {
    ordered_json sealed = record;
    sealed.erase("check");
    return HashText(Fnv1a64(sealed.dump()));
}

/// The value of key in object, or nullptr where there is none (or no object).
const ordered_json* Field(const ordered_json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

bool IsCount(const ordered_json* value) {
    return value && value->is_number_unsigned();
}

}  // namespace

std::string WriteCheckRecord(uint64_t textHash, const SceneCheck& check) {
    ordered_json record = {{"loader", kLoaderVersion}, {"scene", HashText(textHash)}};
    ordered_json& deferred = record["deferred"] = ordered_json::array();
    for (const ContentSize& size : check.deferrable) {
        deferred.push_back(
            {{"path", size.path}, {"objects", size.objects}, {"components", size.components}});
    }
    record["warnings"] = check.warnings;
    record["check"] = Seal(record);
    return record.dump(2) + "\n";
}

std::optional<SceneCheck> ReadCheckRecord(const std::string& record, uint64_t textHash,
                                          std::string& why) {
    ordered_json json = ordered_json::parse(record, nullptr, false);
    if (!json.is_object()) {
        why = "not a check record (malformed JSON or not an object)";
        return std::nullopt;
    }
    const ordered_json* loader = Field(json, "loader");
    if (!loader || *loader != kLoaderVersion) {
        why = "made by another version of the loader";
        return std::nullopt;
    }
    const ordered_json* scene = Field(json, "scene");
    if (!scene || *scene != HashText(textHash)) {
        why = "made for other text than this scene file's";
        return std::nullopt;
    }
    const ordered_json* check = Field(json, "check");
    if (!check || *check != Seal(json)) {
        why = "damaged (its check does not match what it holds)";
        return std::nullopt;
    }
    const ordered_json* deferred = Field(json, "deferred");
    const ordered_json* warnings = Field(json, "warnings");
    if (!deferred || !deferred->is_array() || !warnings || !warnings->is_array()) {
        why = "damaged (\"deferred\" and \"warnings\" must be lists)";
        return std::nullopt;
    }
    SceneCheck read;
    for (const ordered_json& entry : *deferred) {
        const ordered_json* path = Field(entry, "path");
        const ordered_json* objects = Field(entry, "objects");
        const ordered_json* components = Field(entry, "components");
        if (!path || !path->is_string() || !IsCount(objects) || !IsCount(components)) {
            why = "damaged (a \"deferred\" entry without its path and counts)";
            return std::nullopt;
        }
        read.deferrable.push_back(
            {path->get<std::string>(), objects->get<uint64_t>(), components->get<uint64_t>()});
    }
    for (const ordered_json& warning : *warnings) {
        if (!warning.is_string()) {
            why = "damaged (a warning that is not text)";
            return std::nullopt;
        }
        read.warnings.push_back(warning.get<std::string>());
    }
    return read;
}

}  // namespace hop
