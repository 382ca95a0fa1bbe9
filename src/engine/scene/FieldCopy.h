#pragma once

#include <cstddef>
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

/// Copies every reflected field of one component into another of the same class. It keeps its
/// working lists from copy to copy, so copying allocates only for what the fields themselves
/// hold.
class FieldCopier {
public:
    /// Where one field of the source is read from: the field itself, or for a list its length
    /// (and, for a list of components, where its ids start in ids_).
    struct SourceField {
        const void* value = nullptr;
        const void* kind = nullptr;
        size_t start = 0;
        size_t count = 0;
    };

    /// Copies every reflected field of from into to (both of the same class).
    void Copy(Component& from, Component& to);

private:
    std::vector<SourceField> fields_;
    std::vector<ComponentId> ids_;
};

/// Points every reference field of component that names something in map at its copy.
void RemapReferences(Component& component, const CopyMap& map);

}  // namespace hop
