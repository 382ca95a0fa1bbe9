/*
 * Turns stored handles into pointers through the engine's current scene; without a scene, or with
 * an unset id, both lookups give nullptr.
 */
#include "engine/scene/Engine.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace hop {

ObjectRef::ObjectRef(const SceneObject* object) : id(object ? object->Id() : ObjectId{}) {}

SceneObject* ObjectRef::Get() const {
    Scene* scene = Engine().scene;
    return scene && id.IsSet() ? scene->Get(id) : nullptr;
}

Component* ResolveComponent(ComponentId id) {
    Scene* scene = Engine().scene;
    return scene && id.IsSet() ? scene->Get(id) : nullptr;
}

}  // namespace hop
