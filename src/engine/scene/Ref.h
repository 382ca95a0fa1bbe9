#pragma once

#include <vector>

#include "engine/scene/Ids.h"

namespace hop {

class SceneObject;

/// A reference to a scene object kept across frames; reads as missing once the object is removed.
struct ObjectRef {
    ObjectId id;

    ObjectRef() = default;
    /// A reference to object, or an unset one for nullptr.
    ObjectRef(const SceneObject* object);  // NOLINT: references are made from objects everywhere
    /// The object, or nullptr when unset or removed.
    SceneObject* Get() const;
    SceneObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return id == other.id; }
};

/// Resolves a component handle in the current scene; nullptr when missing.
class Component;
Component* ResolveComponent(ComponentId id);

/// A typed reference to a component kept across frames; reads as missing once it is removed.
template <class T>
struct Ref {
    ComponentId id;

    Ref() = default;
    /// A reference to component, or an unset one for nullptr.
    Ref(const T* component);  // NOLINT: references are made from components everywhere
    /// The component, or nullptr when unset, removed or from another scene. Checked builds
    /// also check that the component is a T.
    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id == other.id; }
};

}  // namespace hop
