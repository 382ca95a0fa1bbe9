#include "engine/serial/TemplateExpansion.h"

#include "engine/serial/JsonValues.h"
#include "engine/serial/PathSteps.h"

namespace hop {

using nlohmann::ordered_json;

namespace {

constexpr int kMaxInstanceDepth = 16;

/// Whether text is path or lies below it.
bool StartsPath(const std::string& text, const std::string& path) {
    return text.compare(0, path.size(), path) == 0 &&
           (text.size() == path.size() || text[path.size()] == '/');
}

const ordered_json* FindTemplate(const ordered_json& templates, const std::string& name) {
    for (const auto& entry : templates) {
        auto found = entry.find("name");
        if (found != entry.end() && *found == name) {
            return &entry;
        }
    }
    return nullptr;
}

/// The first entry of node's list (its "children" or "components") whose key has this value.
ordered_json* FindEntry(ordered_json& node, const char* list, const char* key,
                        const std::string& value) {
    if (!node.contains(list)) {
        return nullptr;
    }
    for (auto& entry : node[list]) {
        // An entry of the wrong form is left for the builder, which names its path.
        auto found = entry.is_object() ? entry.find(key) : entry.end();
        if (found != entry.end() && found->is_string() && *found == value) {
            return &entry;
        }
    }
    return nullptr;
}

/// The node at a child path ("EndPlatform/Ground") below tree; "" is tree itself.
ordered_json& FindChild(ordered_json& tree, const std::string& childPath,
                        const std::string& where) {
    ordered_json* node = &tree;
    for (const std::string& part : PathSteps(childPath)) {
        node = FindEntry(*node, "children", "name", part);
        if (!node) {
            throw SceneError(where, "no child \"" + part + "\" in the template");
        }
    }
    return *node;
}

/// Lays one child's changes over it: its own keys, added children, and components' fields.
void ApplyChanges(ordered_json& node, const ordered_json& changes, const std::string& where) {
    if (!changes.is_object()) {
        throw SceneError(where, "expected an object of changes");
    }
    for (const auto& [key, value] : changes.items()) {
        if (key == "active" || key == "position" || key == "euler" || key == "scale" ||
            key == "name") {
            node[key] = value;
            continue;
        }
        if (key == "children") {
            // Added after the template's own children, so one template serves levels that
            // each bring different parts (a squad of their own).
            if (!value.is_array()) {
                throw SceneError(where + ".children", "expected a list of objects to add");
            }
            if (node.contains("children") && !node["children"].is_array()) {
                throw SceneError(where + ".children", "the template's children are not a list");
            }
            for (const ordered_json& child : value) {
                node["children"].push_back(child);
            }
            continue;
        }
        ordered_json* component = FindEntry(node, "components", "type", key);
        if (!component) {
            throw SceneError(where + "." + key, "no such component on this child");
        }
        if (!value.is_object()) {
            throw SceneError(where + "." + key, "expected an object of fields");
        }
        if (component->contains("fields") && !(*component)["fields"].is_object()) {
            throw SceneError(where + "." + key, "the template's fields are not an object");
        }
        for (const auto& [field, fieldValue] : value.items()) {
            (*component)["fields"][field] = fieldValue;
        }
    }
}

/// Lays each override ("child/path": {"position": …, "children": [added], "Component": {fields}})
/// over the tree.
void ApplyOverrides(ordered_json& tree, const ordered_json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        throw SceneError(path, "expected an object keyed by child path");
    }
    for (const auto& [childPath, changes] : overrides.items()) {
        std::string where = path + "." + (childPath.empty() ? "\"\"" : childPath);
        ApplyChanges(FindChild(tree, childPath, where), changes, where);
    }
}

/// Whether tree, or an object placed anywhere in it, places the template named source.
bool PlacesTemplate(const ordered_json& tree, const std::string& source) {
    if (!tree.is_object()) {
        return false;
    }
    auto instance = tree.find("instance");
    if (instance != tree.end() && *instance == source) {
        return true;
    }
    auto children = tree.find("children");
    if (children != tree.end() && children->is_array()) {
        for (const ordered_json& child : *children) {
            if (PlacesTemplate(child, source)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TemplatePlacement FindPlacement(const ordered_json& templates, const ordered_json& entry,
                                const Retarget* retarget, const std::string& path,
                                const std::string& placedPath, int depth) {
    RequireKeys(entry, path,
                {"instance", "name", "active", "position", "euler", "scale", "overrides"});
    if (depth >= kMaxInstanceDepth) {
        throw SceneError(path + ".instance", "templates placed inside each other too deeply");
    }
    const ordered_json& source = entry["instance"];
    std::string sourceText = source.is_string() ? source.get<std::string>() : std::string();
    ApplyRetarget(sourceText, retarget);
    if (!source.is_string() || sourceText.rfind('#', 0) != 0) {
        throw SceneError(path + ".instance", "expected \"#TemplateName\"");
    }
    std::string templateName = sourceText.substr(1);
    const ordered_json* found = FindTemplate(templates, templateName);
    if (!found) {
        throw SceneError(path + ".instance", "no template named \"" + templateName + "\"");
    }
    // Its own copy would be retargeted to a child path and then name no template at all.
    if (PlacesTemplate(*found, sourceText)) {
        throw SceneError(
            path + ".instance",
            "template \"" + templateName + "\" places a copy of itself, which would never end");
    }
    auto name = entry.find("name");
    if (name != entry.end() && !name->is_string()) {
        throw SceneError(path + ".name", "expected a non-empty name without '/'");
    }
    std::string placedName = templateName;
    if (name != entry.end()) {
        placedName = name->get<std::string>();
        ApplyRetarget(placedName, retarget);
    }
    return {found, templateName, placedPath + "/" + placedName};
}

std::optional<RootChanges> RootOnlyChanges(const ordered_json& tree, const ordered_json& entry) {
    if (!tree.is_object() || tree.contains("instance")) {
        return std::nullopt;
    }
    RootChanges changes;
    auto ownKey = [](const std::string& key) {
        for (size_t i = 0; i < RootChanges::kKeys.size(); ++i) {
            if (key == RootChanges::kKeys[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    for (size_t i = 0; i < RootChanges::kKeys.size(); ++i) {
        auto found = entry.find(RootChanges::kKeys[i]);
        if (found != entry.end()) {
            changes.keys[i] = &*found;
        }
    }
    auto overrides = entry.find("overrides");
    if (overrides == entry.end()) {
        return changes;
    }
    if (!overrides->is_object()) {
        return std::nullopt;
    }
    auto components = tree.find("components");
    for (const auto& [childPath, nodeChanges] : overrides->items()) {
        if (!childPath.empty() || !nodeChanges.is_object()) {
            return std::nullopt;
        }
        for (const auto& [key, value] : nodeChanges.items()) {
            if (int index = ownKey(key); index >= 0) {
                changes.keys[static_cast<size_t>(index)] = &value;
                continue;
            }
            if (key == "children" || components == tree.end() || !components->is_array() ||
                !value.is_object()) {
                return std::nullopt;
            }
            size_t found = 0;
            while (found < components->size() &&
                   !((*components)[found].is_object() && (*components)[found].contains("type") &&
                     (*components)[found]["type"] == key)) {
                ++found;
            }
            if (found == components->size()) {
                return std::nullopt;
            }
            auto fields = (*components)[found].find("fields");
            if (fields != (*components)[found].end() && !fields->is_object()) {
                return std::nullopt;
            }
            changes.fields.emplace_back(found, &value);
        }
    }
    return changes;
}

ordered_json ExpandInstance(const ordered_json& templates, const ordered_json& entry,
                            const std::string& path, const std::string& placedPath, int depth) {
    TemplatePlacement placement = FindPlacement(templates, entry, nullptr, path, placedPath, depth);
    ordered_json expanded = *placement.tree;
    for (const char* key : RootChanges::kKeys) {
        if (entry.contains(key)) {
            expanded[key] = entry[key];
        }
    }
    if (entry.contains("overrides")) {
        ApplyOverrides(expanded, entry["overrides"], path + ".overrides");
    }
    Retarget retarget{"#" + placement.templateName, placement.instancePath};
    RetargetAll(expanded, &retarget);
    return expanded;
}

bool ApplyRetarget(std::string& text, const Retarget* retarget) {
    if (!retarget) {
        return false;
    }
    bool applied = ApplyRetarget(text, retarget->outer);
    if (StartsPath(text, retarget->from)) {
        text = retarget->to + text.substr(retarget->from.size());
        return true;
    }
    return applied;
}

void RetargetAll(ordered_json& value, const Retarget* retarget) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        ApplyRetarget(text, retarget);
    } else if (value.is_structured()) {
        for (auto& element : value) {
            RetargetAll(element, retarget);
        }
    }
}

bool RetargetsAny(const ordered_json& value, const Retarget* retarget) {
    if (value.is_string()) {
        // Text that no retarget matches stays as it is through all of them.
        const std::string& text = value.get_ref<const std::string&>();
        for (const Retarget* step = retarget; step; step = step->outer) {
            if (StartsPath(text, step->from)) {
                return true;
            }
        }
        return false;
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (RetargetsAny(element, retarget)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace hop
