#include "engine/serial/JsonFieldReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/scene/Scene.h"

namespace hop {

using nlohmann::ordered_json;

JsonFieldReader::JsonFieldReader(const ordered_json& fields, std::string jsonPath,
                                 const FieldResolvers& resolve)
    : fields_(fields), jsonPath_(std::move(jsonPath)), resolve_(resolve) {
    Begin();
}

JsonFieldReader::JsonFieldReader(const ordered_json& fields, const JsonPath& path,
                                 const FieldResolvers& resolve)
    : fields_(fields), base_(path), resolve_(resolve) {
    Begin();
}

void JsonFieldReader::Begin() {
    if (!fields_.is_object()) {
        throw SceneError(base_.Text(), "expected an object of fields");
    }
    untaken_ = fields_.size();
}

void JsonFieldReader::ReadInto(Component& component) {
    component.Reflect(*this);
    RejectUnknown(component.TypeName());
}

void JsonFieldReader::RejectUnknown(const char* typeName) const {
    for (const auto& [key, value] : fields_.items()) {
        auto named = [&key = key](const char* name) { return key == name; };
        if (std::find_if(used_.begin(), used_.end(), named) == used_.end()) {
            throw SceneError(JsonPath(base_, key.c_str()).Text(),
                             std::string("no such field on ") + typeName);
        }
    }
}

const ordered_json* JsonFieldReader::Take(const char* name) {
    // Most reflected fields are not in the file; once each of its fields is read, none is.
    if (untaken_ == 0) {
        return nullptr;
    }
    auto found = fields_.find(name);
    if (found == fields_.end()) {
        return nullptr;
    }
    auto named = [name](const char* used) { return std::strcmp(used, name) == 0; };
    if (std::find_if(used_.begin(), used_.end(), named) == used_.end()) {
        --untaken_;
    }
    used_.push_back(name);
    return &*found;
}

void JsonFieldReader::Visit(const char* name, bool& value) {
    if (const ordered_json* json = Take(name)) {
        if (!json->is_boolean()) {
            throw SceneError(PathOf(name).Text(), "expected true or false");
        }
        value = json->get<bool>();
    }
}

void JsonFieldReader::Visit(const char* name, int32_t& value) {
    if (const ordered_json* json = Take(name)) {
        if (!json->is_number_integer()) {
            throw SceneError(PathOf(name).Text(), "expected a whole number");
        }
        int64_t number = json->get<int64_t>();
        if (json->is_number_unsigned() && json->get<uint64_t>() > INT32_MAX) {
            throw SceneError(PathOf(name).Text(), "whole number out of the 32-bit range");
        }
        if (number < INT32_MIN || number > INT32_MAX) {
            throw SceneError(PathOf(name).Text(), "whole number out of the 32-bit range");
        }
        value = static_cast<int32_t>(number);
    }
}

void JsonFieldReader::Visit(const char* name, float& value) {
    if (const ordered_json* json = Take(name)) {
        value = ReadFloat(*json, PathOf(name));
    }
}

void JsonFieldReader::Visit(const char* name, std::string& value) {
    if (const ordered_json* json = Take(name)) {
        if (!json->is_string()) {
            throw SceneError(PathOf(name).Text(), "expected a string");
        }
        value = json->get<std::string>();
    }
}

void JsonFieldReader::Visit(const char* name, Vec3& value) {
    if (const ordered_json* json = Take(name)) {
        value = ReadVec3(*json, PathOf(name));
    }
}

void JsonFieldReader::Visit(const char* name, Color& value) {
    if (const ordered_json* json = Take(name)) {
        value = ReadColor(*json, PathOf(name));
    }
}

void JsonFieldReader::Visit(const char* name, std::vector<Color>& value) {
    const ordered_json* json = Take(name);
    if (!json) {
        return;
    }
    if (!json->is_array()) {
        throw SceneError(PathOf(name).Text(), "expected a list of colours");
    }
    value.clear();
    for (size_t i = 0; i < json->size(); ++i) {
        value.push_back(ReadColor((*json)[i], JsonPath(PathOf(name), i)));
    }
}

void JsonFieldReader::Visit(const char* name, AudioClip& value) {
    const ordered_json* json = Take(name);
    if (!json) {
        return;
    }
    if (json->is_null()) {
        value = {};
        return;
    }
    if (!json->is_string()) {
        throw SceneError(PathOf(name).Text(), "expected the name of a clip or null");
    }
    const AudioClip* clip = resolve_.clip ? resolve_.clip(json->get<std::string>()) : nullptr;
    if (!clip) {
        throw SceneError(PathOf(name).Text(), "no clip named \"" + json->get<std::string>() + "\"");
    }
    value = *clip;
}

Material JsonFieldReader::ResolveMaterial(const ordered_json& value, const JsonPath& path) const {
    if (!value.is_string()) {
        throw SceneError(path.Text(), "expected the name of a material");
    }
    const Material* material = resolve_.material(value.get<std::string>());
    if (!material) {
        throw SceneError(path.Text(), "no material named \"" + value.get<std::string>() + "\"");
    }
    return *material;
}

void JsonFieldReader::Visit(const char* name, Material& value) {
    if (const ordered_json* json = Take(name)) {
        value = ResolveMaterial(*json, PathOf(name));
    }
}

void JsonFieldReader::Visit(const char* name, std::vector<Material>& value) {
    const ordered_json* json = Take(name);
    if (!json) {
        return;
    }
    if (!json->is_array()) {
        throw SceneError(PathOf(name).Text(), "expected a list of material names");
    }
    value.clear();
    for (size_t i = 0; i < json->size(); ++i) {
        value.push_back(ResolveMaterial((*json)[i], JsonPath(PathOf(name), i)));
    }
}

SceneObject* JsonFieldReader::ResolveObject(const ordered_json& value, const JsonPath& path) const {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_string()) {
        throw SceneError(path.Text(),
                         "expected a reference path (\"/Root/Child\", \"#Template\") or null");
    }
    const auto& text = value.get_ref<const std::string&>();
    SceneObject* object = resolve_.object(text);
    if (!object && !text.empty() && text.back() == '/') {
        throw SceneError(path.Text(),
                         "reference \"" + text + "\" ends in '/', which names no child");
    }
    if (!object) {
        throw SceneError(path.Text(), "reference \"" + text + "\" names no object");
    }
    return object;
}

ComponentId JsonFieldReader::ResolveComponent(const ordered_json& value, const JsonPath& path,
                                              ComponentTypeId type) const {
    SceneObject* object = ResolveObject(value, path);
    if (!object) {
        return {};
    }
    for (const auto& component : object->Components()) {
        if (component->TypeId() == type) {
            return component->Id();
        }
    }
    const ComponentTypeInfo* info = ComponentRegistry::Get().Find(type);
    std::string message = "\"";
    message += value.get<std::string>();
    message += "\" has no ";
    message += info ? info->name : std::string("such");
    message += " component";
    throw SceneError(path.Text(), message);
}

void JsonFieldReader::Visit(const char* name, ObjectRef& value) {
    if (const ordered_json* json = Take(name)) {
        value = ResolveObject(*json, PathOf(name));
    }
}

void JsonFieldReader::Visit(const char* name, std::vector<ObjectRef>& value) {
    const ordered_json* json = Take(name);
    if (!json) {
        return;
    }
    if (!json->is_array()) {
        throw SceneError(PathOf(name).Text(), "expected a list of references");
    }
    value.clear();
    for (size_t i = 0; i < json->size(); ++i) {
        value.emplace_back(ResolveObject((*json)[i], JsonPath(PathOf(name), i)));
    }
}

void JsonFieldReader::VisitComponent(const char* name, ComponentId& value, ComponentTypeId type) {
    if (const ordered_json* json = Take(name)) {
        value = ResolveComponent(*json, PathOf(name), type);
    }
}

void JsonFieldReader::VisitComponentList(const char* name, ComponentRefList& list,
                                         ComponentTypeId type) {
    const ordered_json* json = Take(name);
    if (!json) {
        return;
    }
    if (!json->is_array()) {
        throw SceneError(PathOf(name).Text(), "expected a list of references");
    }
    list.Resize(json->size());
    for (size_t i = 0; i < json->size(); ++i) {
        list.At(i) = ResolveComponent((*json)[i], JsonPath(PathOf(name), i), type);
    }
}

void JsonFieldReader::VisitStructList(const char* name, StructList& list) {
    const ordered_json* json = Take(name);
    if (!json) {
        return;
    }
    if (!json->is_array()) {
        throw SceneError(PathOf(name).Text(), "expected a list");
    }
    list.Resize(json->size());
    JsonPath field = PathOf(name);
    for (size_t i = 0; i < json->size(); ++i) {
        JsonFieldReader element((*json)[i], JsonPath(field, i), resolve_);
        list.ReflectAt(i, element);
        element.RejectUnknown(name);
    }
}

}  // namespace hop
