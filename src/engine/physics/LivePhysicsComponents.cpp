#include "engine/physics/LivePhysicsComponents.h"

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

// Room kept so the first scenes fill the lists without growing them.
constexpr size_t kReserved = 512;

}  // namespace

LivePhysicsComponents::LivePhysicsComponents() {
    statics_.reserve(kReserved);
    bodies_.reserve(kReserved);
}

void LivePhysicsComponents::Refresh(const Scene& scene) {
    const std::vector<ComponentId>* lists[kLists] = {
        &scene.ComponentsOfType(TypeIdOf<BoxCollider>()),
        &scene.ComponentsOfType(TypeIdOf<SphereCollider>()),
        &scene.ComponentsOfType(TypeIdOf<RigidBody>())};
    ListMark marks[kLists];
    for (size_t i = 0; i < kLists; ++i) {
        marks[i].size = lists[i]->size();
        marks[i].last = lists[i]->empty() ? ComponentId{} : lists[i]->back();
    }
    // A switched object, a new parent or a new or removed component is what can change the
    // lists (a collider stops being a static when its object gains a RigidBody).
    bool same = known_ && activationVersion_ == scene.ActivationVersion();
    for (size_t i = 0; i < kLists && same; ++i) {
        same = marks[i] == marks_[i];
    }
    if (same) {
        return;
    }
    known_ = true;
    activationVersion_ = scene.ActivationVersion();
    for (size_t i = 0; i < kLists; ++i) {
        marks_[i] = marks[i];
    }
    statics_.clear();
    bodies_.clear();
    for (size_t i = 0; i < kBodyList; ++i) {
        for (ComponentId id : *lists[i]) {
            const Component* collider = scene.Get(id);
            if (collider && collider->Object().ActiveInHierarchy() &&
                !collider->Object().GetComponent<RigidBody>()) {
                statics_.push_back(id);
            }
        }
    }
    for (ComponentId id : *lists[kBodyList]) {
        const Component* body = scene.Get(id);
        if (body && body->Object().ActiveInHierarchy()) {
            bodies_.push_back(id);
        }
    }
}

}  // namespace hop
