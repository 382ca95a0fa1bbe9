#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Ids.h"

namespace hop {

class Component;

/// Hands out a dense id per component class, the first time the class asks.
ComponentTypeId NextComponentTypeId();

/// The dense type id of component class T.
template <class T>
ComponentTypeId TypeIdOf() {
    static const ComponentTypeId id = NextComponentTypeId();
    return id;
}

/// What the scene file and the copier need to make a component of a class by its name.
struct ComponentTypeInfo {
    std::string name;
    ComponentTypeId typeId = 0;
    std::function<std::unique_ptr<Component>()> create;
    /// Object reference fields whose object the component copies while playing (a prefab), so
    /// the loader can refuse copies that would each make more without end.
    std::vector<std::string> copiedFields;
};

/// The classes that the scene file may name, registered once at start-up.
class ComponentRegistry {
public:
    /// The one registry of the process.
    static ComponentRegistry& Get();

    /// Makes class T known by its type name; copiedFields name its fields whose object it
    /// copies while playing.
    template <class T>
    void Register(std::vector<std::string> copiedFields = {}) {
        Add({T::kTypeName, TypeIdOf<T>(), [] { return std::make_unique<T>(); },
             std::move(copiedFields)});
    }
    /// The class with this name, or nullptr.
    const ComponentTypeInfo* Find(std::string_view name) const;
    /// The class with this type id, or nullptr.
    const ComponentTypeInfo* Find(ComponentTypeId typeId) const;

private:
    void Add(ComponentTypeInfo info);
    std::vector<ComponentTypeInfo> types_;
};

}  // namespace hop

/// Declares the members that make a class a component: its type name, its type id, and whether
/// it has an Update of its own.
#define HOP_COMPONENT(Type)                                                            \
public:                                                                                \
    static constexpr const char* kTypeName = #Type;                                    \
    const char* TypeName() const override {                                            \
        return kTypeName;                                                              \
    }                                                                                  \
    ::hop::ComponentTypeId TypeId() const override {                                   \
        return ::hop::TypeIdOf<Type>();                                                \
    }                                                                                  \
    bool HasOwnUpdate() const override {                                               \
        return !std::is_same_v<decltype(&Type::Update), void (::hop::Component::*)()>; \
    }
