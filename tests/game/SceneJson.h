#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "common/Vec3.h"

namespace hop::test {

/// The game tests build their scenes as JSON trees: a few lines of scene JSON, then edits.
using nlohmann::ordered_json;

/// A vector as the scene file writes it.
inline ordered_json Json(Vec3 v) {
    return ordered_json::array({v.x, v.y, v.z});
}

/// The entry of a list of objects or templates with this name; nullptr when there is none.
inline ordered_json* ByName(ordered_json& list, const std::string& name) {
    for (ordered_json& entry : list) {
        if (entry.value("name", "") == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace hop::test
