#include "engine/scene/FieldCopy.h"

#include <variant>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace hop {

namespace {

using FieldValue =
    std::variant<bool, int32_t, float, std::string, Vec3, Color, std::vector<Color>, Material,
                 std::vector<Material>, AudioClip, ObjectRef, std::vector<ObjectRef>, ComponentId,
                 std::vector<ComponentId>, size_t>;

/// Records every field in Reflect order.
class Recorder final : public FieldVisitor {
public:
    std::vector<FieldValue> values;

    void Visit(const char*, bool& v) override { values.emplace_back(v); }
    void Visit(const char*, int32_t& v) override { values.emplace_back(v); }
    void Visit(const char*, float& v) override { values.emplace_back(v); }
    void Visit(const char*, std::string& v) override { values.emplace_back(v); }
    void Visit(const char*, Vec3& v) override { values.emplace_back(v); }
    void Visit(const char*, Color& v) override { values.emplace_back(v); }
    void Visit(const char*, std::vector<Color>& v) override { values.emplace_back(v); }
    void Visit(const char*, Material& v) override { values.emplace_back(v); }
    void Visit(const char*, std::vector<Material>& v) override { values.emplace_back(v); }
    void Visit(const char*, AudioClip& v) override { values.emplace_back(v); }
    void Visit(const char*, ObjectRef& v) override { values.emplace_back(v); }
    void Visit(const char*, std::vector<ObjectRef>& v) override { values.emplace_back(v); }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override {
        values.emplace_back(v);
    }
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        std::vector<ComponentId> ids;
        for (size_t i = 0; i < list.Size(); ++i) {
            ids.push_back(list.At(i));
        }
        values.emplace_back(std::move(ids));
    }
    void VisitStructList(const char*, StructList& list) override {
        values.emplace_back(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            list.ReflectAt(i, *this);
        }
    }
};

/// Writes recorded values back in the same order.
class Replayer final : public FieldVisitor {
public:
    explicit Replayer(std::vector<FieldValue>& recorded) : values(recorded) {}

    void Visit(const char*, bool& v) override { Take(v); }
    void Visit(const char*, int32_t& v) override { Take(v); }
    void Visit(const char*, float& v) override { Take(v); }
    void Visit(const char*, std::string& v) override { Take(v); }
    void Visit(const char*, Vec3& v) override { Take(v); }
    void Visit(const char*, Color& v) override { Take(v); }
    void Visit(const char*, std::vector<Color>& v) override { Take(v); }
    void Visit(const char*, Material& v) override { Take(v); }
    void Visit(const char*, std::vector<Material>& v) override { Take(v); }
    void Visit(const char*, AudioClip& v) override { Take(v); }
    void Visit(const char*, ObjectRef& v) override { Take(v); }
    void Visit(const char*, std::vector<ObjectRef>& v) override { Take(v); }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override { Take(v); }
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        std::vector<ComponentId> ids;
        Take(ids);
        list.Resize(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            list.At(i) = ids[i];
        }
    }
    void VisitStructList(const char*, StructList& list) override {
        size_t size = 0;
        Take(size);
        list.Resize(size);
        for (size_t i = 0; i < size; ++i) {
            list.ReflectAt(i, *this);
        }
    }

private:
    template <class T>
    void Take(T& target) {
        target = std::move(std::get<T>(values[next++]));
    }

    std::vector<FieldValue>& values;
    size_t next = 0;
};

/// Rewrites references that point into the copied subtree.
class Remapper final : public FieldVisitor {
public:
    explicit Remapper(const CopyMap& copyMap) : map(copyMap) {}

    void Visit(const char*, bool&) override {}
    void Visit(const char*, int32_t&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, Vec3&) override {}
    void Visit(const char*, Color&) override {}
    void Visit(const char*, std::vector<Color>&) override {}
    void Visit(const char*, Material&) override {}
    void Visit(const char*, std::vector<Material>&) override {}
    void Visit(const char*, AudioClip&) override {}
    void Visit(const char*, ObjectRef& v) override { Remap(v.id, map.objects); }
    void Visit(const char*, std::vector<ObjectRef>& v) override {
        for (ObjectRef& ref : v) {
            Remap(ref.id, map.objects);
        }
    }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override {
        Remap(v, map.components);
    }
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        for (size_t i = 0; i < list.Size(); ++i) {
            Remap(list.At(i), map.components);
        }
    }
    void VisitStructList(const char*, StructList& list) override {
        for (size_t i = 0; i < list.Size(); ++i) {
            list.ReflectAt(i, *this);
        }
    }

private:
    template <class Id>
    static void Remap(Id& id, const std::vector<std::pair<Id, Id>>& pairs) {
        for (const auto& [from, to] : pairs) {
            if (from == id) {
                id = to;
                return;
            }
        }
    }

    const CopyMap& map;
};

}  // namespace

void CopyFields(Component& from, Component& to) {
    Recorder recorder;
    from.Reflect(recorder);
    Replayer replayer(recorder.values);
    to.Reflect(replayer);
}

void RemapReferences(Component& component, const CopyMap& map) {
    Remapper remapper(map);
    component.Reflect(remapper);
}

}  // namespace hop
