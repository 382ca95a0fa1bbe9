#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hop {

/// A placed-template entry ("instance": "#Name") turned into a plain object entry: the template's
/// tree from templates with the entry's own values and overrides laid over it, and references
/// into the template pointed at the copy placed under placedPath. depth counts the templates
/// placed inside each other so far; throws SceneError naming path on a fault.
nlohmann::ordered_json ExpandInstance(const nlohmann::ordered_json& templates,
                                      const nlohmann::ordered_json& entry, const std::string& path,
                                      const std::string& placedPath, int depth);

}  // namespace hop
