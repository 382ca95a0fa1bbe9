#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Ids.h"

namespace hop {

class Scene;

/// The physics components of a scene that the world steps, in creation order: colliders that are
/// statics of their own (no RigidBody on their object) and rigid bodies, each on an active
/// object. Worked out again only when the scene's activation changed or a physics component came
/// or went, so a step does not walk the switched-off objects of every other level.
class LivePhysicsComponents {
public:
    LivePhysicsComponents();

    /// Brings the lists up to date with scene.
    void Refresh(const Scene& scene);
    /// Box colliders, then sphere colliders, standing as statics.
    const PooledVector<ComponentId>& Statics() const { return statics_; }
    /// Rigid bodies.
    const PooledVector<ComponentId>& Bodies() const { return bodies_; }

private:
    /// Enough of one of the scene's lists to tell it changed: it only grows at its end and
    /// shrinks by removals, so the same length and last entry mean the same list.
    struct ListMark {
        size_t size = 0;
        ComponentId last;

        bool operator==(const ListMark&) const = default;
    };
    /// The scene's box colliders, sphere colliders, then rigid bodies.
    static constexpr size_t kLists = 3;
    static constexpr size_t kBodyList = 2;

    bool known_ = false;
    uint64_t activationVersion_ = 0;
    ListMark marks_[kLists];
    PooledVector<ComponentId> statics_;
    PooledVector<ComponentId> bodies_;
};

}  // namespace hop
