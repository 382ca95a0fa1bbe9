#include "engine/serial/TemplateExpansion.h"

#include "engine/serial/JsonValues.h"
#include "engine/serial/PathSteps.h"

namespace hop {

using nlohmann::ordered_json;

namespace {

constexpr int kMaxInstanceDepth = 16;

/// Rewrites references into a template ("#Level/EndPlatform") to point into its placed copy.
void RetargetReferences(ordered_json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == from || text.rfind(from + "/", 0) == 0) {
            value = to + text.substr(from.size());
        }
    } else if (value.is_array() || value.is_object()) {
        for (auto& element : value) {
            RetargetReferences(element, from, to);
        }
    }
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

ordered_json ExpandInstance(const ordered_json& templates, const ordered_json& entry,
                            const std::string& path, const std::string& placedPath, int depth) {
    RequireKeys(entry, path,
                {"instance", "name", "active", "position", "euler", "scale", "overrides"});
    if (depth >= kMaxInstanceDepth) {
        throw SceneError(path + ".instance", "templates placed inside each other too deeply");
    }
    const ordered_json& source = entry["instance"];
    if (!source.is_string() || source.get_ref<const std::string&>().rfind('#', 0) != 0) {
        throw SceneError(path + ".instance", "expected \"#TemplateName\"");
    }
    std::string templateName = source.get<std::string>().substr(1);
    const ordered_json* found = FindTemplate(templates, templateName);
    if (!found) {
        throw SceneError(path + ".instance", "no template named \"" + templateName + "\"");
    }
    // Its own copy would be retargeted to a child path and then name no template at all.
    if (PlacesTemplate(*found, source.get<std::string>())) {
        throw SceneError(
            path + ".instance",
            "template \"" + templateName + "\" places a copy of itself, which would never end");
    }
    auto name = entry.find("name");
    if (name != entry.end() && !name->is_string()) {
        throw SceneError(path + ".name", "expected a non-empty name without '/'");
    }
    ordered_json expanded = *found;
    for (const char* key : {"name", "active", "position", "euler", "scale"}) {
        if (entry.contains(key)) {
            expanded[key] = entry[key];
        }
    }
    auto placedName = expanded.find("name");
    std::string instancePath =
        placedPath + "/" +
        (placedName != expanded.end() && placedName->is_string() ? placedName->get<std::string>()
                                                                 : templateName);
    if (entry.contains("overrides")) {
        ApplyOverrides(expanded, entry["overrides"], path + ".overrides");
    }
    RetargetReferences(expanded, "#" + templateName, instancePath);
    return expanded;
}

}  // namespace hop
