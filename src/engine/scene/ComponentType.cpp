/*
 * Numbers component classes and keeps the process's one list of them, searched in the order of
 * registration.
 */
#include "engine/scene/ComponentType.h"

namespace hop {

ComponentTypeId NextComponentTypeId() {
    // Counting from 1 leaves 0, the default in ComponentTypeInfo, to no class.
    static ComponentTypeId next = 1;
    return next++;
}

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentTypeInfo info) {
    for (const ComponentTypeInfo& known : types_) {
        // Registering a class again changes nothing: the first entry stays, with its copiedFields.
        if (known.typeId == info.typeId) {
            return;
        }
    }
    types_.push_back(std::move(info));
}

// The pointer holds only until the next Add, which may move the entries.
const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    for (const ComponentTypeInfo& info : types_) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(ComponentTypeId typeId) const {
    for (const ComponentTypeInfo& info : types_) {
        if (info.typeId == typeId) {
            return &info;
        }
    }
    return nullptr;
}

}  // namespace hop
