#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"
#include "engine/serial/JsonValues.h"

namespace hop {

class SceneObject;

/// Finds the object a reference path names ("/Root/Child", "#Template/Child"), or nullptr.
using PathResolver = std::function<SceneObject*(const std::string& path)>;

/// Finds a material of the scene's table by name, or nullptr.
using MaterialResolver = std::function<const Material*(const std::string& name)>;

/// Finds a clip of the scene's table by name, or nullptr.
using ClipResolver = std::function<const AudioClip*(const std::string& name)>;

/// How the reader turns names and paths into the things they name.
struct FieldResolvers {
    PathResolver object;
    MaterialResolver material;
    ClipResolver clip;
};

/// Sets a component's reflected fields from a scene file's "fields" object, rejecting unknown
/// fields, wrong types and dangling references with the JSON path of the fault.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::ordered_json& fields, std::string jsonPath,
                    const FieldResolvers& resolve);
    // Its paths point at its own text.
    JsonFieldReader(const JsonFieldReader&) = delete;
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;

    /// Reads every field of component, then fails on any field it does not have.
    void ReadInto(Component& component);

    void Visit(const char* name, bool& value) override;
    void Visit(const char* name, int32_t& value) override;
    void Visit(const char* name, float& value) override;
    void Visit(const char* name, std::string& value) override;
    void Visit(const char* name, Vec3& value) override;
    void Visit(const char* name, Color& value) override;
    void Visit(const char* name, std::vector<Color>& value) override;
    void Visit(const char* name, Material& value) override;
    void Visit(const char* name, std::vector<Material>& value) override;
    void Visit(const char* name, AudioClip& value) override;
    void Visit(const char* name, ObjectRef& value) override;
    void Visit(const char* name, std::vector<ObjectRef>& value) override;
    void VisitComponent(const char* name, ComponentId& value, ComponentTypeId type) override;
    void VisitComponentList(const char* name, ComponentRefList& list,
                            ComponentTypeId type) override;
    void VisitStructList(const char* name, StructList& list) override;

private:
    /// Reads a struct of a list, its path below the list's.
    JsonFieldReader(const nlohmann::ordered_json& fields, const JsonPath& path,
                    const FieldResolvers& resolve);
    void Begin();
    const nlohmann::ordered_json* Take(const char* name);
    JsonPath PathOf(const char* name) const { return JsonPath(base_, name); }
    SceneObject* ResolveObject(const nlohmann::ordered_json& value, const JsonPath& path) const;
    ComponentId ResolveComponent(const nlohmann::ordered_json& value, const JsonPath& path,
                                 ComponentTypeId type) const;
    Material ResolveMaterial(const nlohmann::ordered_json& value, const JsonPath& path) const;
    void RejectUnknown(const char* typeName) const;

    const nlohmann::ordered_json& fields_;
    std::string jsonPath_;  // empty for a struct of a list, whose path points at the list's
    JsonPath base_{jsonPath_};
    const FieldResolvers& resolve_;
    // The reflected names, which outlive the reader.
    std::vector<const char*> used_;
    // The file's fields not read yet.
    size_t untaken_ = 0;
};

}  // namespace hop
