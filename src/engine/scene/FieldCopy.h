#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Ids.h"

namespace hop {

class Component;

/// Old handle to new handle, for the objects and components of one copied subtree.
struct CopyMap {
    std::vector<std::pair<ObjectId, ObjectId>> objects;
    std::vector<std::pair<ComponentId, ComponentId>> components;
};

/// Copies every reflected field of from into to (both of the same class).
void CopyFields(Component& from, Component& to);

/// Points every reference field of component that names something in map at its copy.
void RemapReferences(Component& component, const CopyMap& map);

}  // namespace hop
