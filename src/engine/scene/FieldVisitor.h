#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Vec3.h"
#include "engine/scene/AudioClip.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"

namespace hop {

class FieldVisitor;

/// Access to a list of component references whatever their class.
class ComponentRefList {
public:
    virtual ~ComponentRefList() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual ComponentId& At(size_t index) = 0;
};

/// Access to a list of plain structs that reflect their own fields.
class StructList {
public:
    virtual ~StructList() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void ReflectAt(size_t index, FieldVisitor& visitor) = 0;
};

/// Walks the fields a component declares in Reflect, by their code names. The scene loader, the
/// copier and the dump are visitors; each declares the field kinds once.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& value) = 0;
    virtual void Visit(const char* name, int32_t& value) = 0;
    virtual void Visit(const char* name, float& value) = 0;
    virtual void Visit(const char* name, std::string& value) = 0;
    virtual void Visit(const char* name, Vec3& value) = 0;
    virtual void Visit(const char* name, Color& value) = 0;
    virtual void Visit(const char* name, std::vector<Color>& value) = 0;
    virtual void Visit(const char* name, Material& value) = 0;
    virtual void Visit(const char* name, std::vector<Material>& value) = 0;
    virtual void Visit(const char* name, AudioClip& value) = 0;
    virtual void Visit(const char* name, ObjectRef& value) = 0;
    virtual void Visit(const char* name, std::vector<ObjectRef>& value) = 0;
    /// A component reference that must point at a component of class type.
    virtual void VisitComponent(const char* name, ComponentId& value, ComponentTypeId type) = 0;
    virtual void VisitComponentList(const char* name, ComponentRefList& list,
                                    ComponentTypeId type) = 0;
    virtual void VisitStructList(const char* name, StructList& list) = 0;

    template <class T>
    void Visit(const char* name, Ref<T>& value) {
        VisitComponent(name, value.id, TypeIdOf<T>());
    }

    template <class T>
    void Visit(const char* name, std::vector<Ref<T>>& value) {
        struct Access final : ComponentRefList {
            std::vector<Ref<T>>& list;
            explicit Access(std::vector<Ref<T>>& l) : list(l) {}
            size_t Size() const override { return list.size(); }
            void Resize(size_t size) override { list.resize(size); }
            ComponentId& At(size_t index) override { return list[index].id; }
        } access(value);
        VisitComponentList(name, access, TypeIdOf<T>());
    }

    /// A list of structs that each have a Reflect(FieldVisitor&) member.
    template <class S>
    void VisitList(const char* name, std::vector<S>& value) {
        struct Access final : StructList {
            std::vector<S>& list;
            explicit Access(std::vector<S>& l) : list(l) {}
            size_t Size() const override { return list.size(); }
            void Resize(size_t size) override { list.resize(size); }
            void ReflectAt(size_t index, FieldVisitor& visitor) override {
                list[index].Reflect(visitor);
            }
        } access(value);
        VisitStructList(name, access);
    }
};

}  // namespace hop
