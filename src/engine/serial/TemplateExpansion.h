#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hop {

/// How one placed copy rewrites references into its template: "#Name" and "#Name/…" become the
/// copy's path and the rest. outer, the retarget of the copy that holds the placing entry,
/// applies first, as that copy was laid out first.
struct Retarget {
    std::string from;
    std::string to;
    const Retarget* outer = nullptr;
};

/// Rewrites text by each retarget from the outermost in; whether any applied.
bool ApplyRetarget(std::string& text, const Retarget* retarget);
/// Rewrites every string in value by retarget.
void RetargetAll(nlohmann::ordered_json& value, const Retarget* retarget);
/// Whether retarget would rewrite any string in value.
bool RetargetsAny(const nlohmann::ordered_json& value, const Retarget* retarget);

/// A placed-template entry ("instance": "#Name") checked: the template it places and the path of
/// its copy below placedPath. retarget applies to the entry's own strings. depth counts the
/// templates placed inside each other so far; throws SceneError naming path on a fault.
struct TemplatePlacement {
    const nlohmann::ordered_json* tree;
    std::string templateName;
    std::string instancePath;
};
TemplatePlacement FindPlacement(const nlohmann::ordered_json& templates,
                                const nlohmann::ordered_json& entry, const Retarget* retarget,
                                const std::string& path, const std::string& placedPath, int depth);

/// What a placement changes when its changes touch only the copy's root: the root's own keys
/// ("name", "active", "position", "euler", "scale") and its components' fields.
struct RootChanges {
    static constexpr std::array<const char*, 5> kKeys = {"name", "active", "position", "euler",
                                                         "scale"};
    /// Where each key lies in kKeys and keys.
    enum Key : size_t { kName, kActive, kPosition, kEuler, kScale };
    /// Per key of kKeys, the entry's value (nullptr: the template's own).
    std::array<const nlohmann::ordered_json*, 5> keys{};
    /// Index in the root's "components" and the fields laid over that component's.
    std::vector<std::pair<size_t, const nlohmann::ordered_json*>> fields;
};

/// The placement's changes when they touch only the root of tree and lay over it without fault;
/// nothing when they reach further (children, child paths) or would fail, which the whole
/// expansion then does and reports.
std::optional<RootChanges> RootOnlyChanges(const nlohmann::ordered_json& tree,
                                           const nlohmann::ordered_json& entry);

/// A placed-template entry turned into a plain object entry: the template's tree with the
/// entry's own values and overrides laid over it, and references into the template pointed at
/// the copy placed under placedPath. The entry's strings must already be retargeted.
nlohmann::ordered_json ExpandInstance(const nlohmann::ordered_json& templates,
                                      const nlohmann::ordered_json& entry, const std::string& path,
                                      const std::string& placedPath, int depth);

}  // namespace hop
