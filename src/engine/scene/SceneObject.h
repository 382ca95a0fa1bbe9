#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace hop {

class Component;
class Scene;

/// A named node of the scene tree: an active flag, a parent, ordered children, a transform and
/// components. Owned by the Scene; held across frames only through ObjectRef. Objects and their
/// lists live in the block pool, so copies made during play reuse the memory of removed ones.
class SceneObject : public PooledObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// This object's handle.
    ObjectId Id() const { return id_; }
    /// A number unique to this object for the whole run, growing in creation order.
    uint64_t SerialNumber() const { return creationOrder_; }
    /// The scene that owns the object.
    Scene& OwnerScene() const { return *scene_; }
    /// The object's name.
    const std::string& Name() const { return name_; }
    /// Renames the object.
    void SetName(std::string name) { name_ = std::move(name); }
    /// Path from the scene root ("/Levels/Level_03/EndPlatform"), or from its template
    /// ("#Ball/Body").
    std::string Path() const;
    /// Whether the object is a template's (never active, only copied).
    bool IsTemplate() const { return isTemplate_; }

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Whether the object and all its parents are active.
    bool ActiveInHierarchy() const;
    /// Switches the object on or off; first activation wakes its components, deactivation ends
    /// their routines.
    void SetActive(bool active);
    /// Whether the object waits for removal at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    /// The parent, or nullptr for a root object.
    SceneObject* Parent() const { return parent_; }
    /// Moves the object under parent (nullptr: the root), keeping its world pose when keepWorld.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    /// Number of direct children, inactive ones included.
    size_t ChildCount() const {
        EnsureContent();
        return children_.size();
    }
    /// Direct child by index (inactive ones included), or nullptr when out of range.
    SceneObject* Child(size_t index) const;
    /// First direct child with this name (inactive ones included), or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    /// The direct children in order.
    const PooledVector<SceneObject*>& Children() const {
        EnsureContent();
        return children_;
    }
    /// Whether the loader left this object's components and children for when they are first
    /// needed; every accessor of them builds them first.
    bool HasDeferredContent() const { return contentDeferred_; }

    /// Position relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    /// Orientation relative to the parent.
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation);
    /// Scale relative to the parent (a block's full size).
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    /// Local Euler angles in degrees, each in [0, 360).
    Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }

    /// World position.
    Vec3 Position() const { return positionKnown_ ? worldPosition_ : WorkOutPosition(); }
    void SetPosition(Vec3 position);
    /// World orientation.
    Quat Rotation() const { return rotationKnown_ ? worldRotation_ : WorkOutRotation(); }
    void SetRotation(Quat rotation);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    /// Turns the object's forward (+Z) axis along direction.
    void LookAlong(Vec3 direction) { SetRotation(Quat::LookRotation(direction)); }
    /// Product of the local scales up the tree.
    Vec3 LossyScale() const;
    /// A point from this object's space into the world.
    Vec3 TransformPoint(Vec3 point) const;
    /// A world point into this object's space.
    Vec3 InverseTransformPoint(Vec3 point) const;
    /// Changes whenever this object's or any parent's transform is written, or the parent changes;
    /// lets physics notice poses moved by code.
    uint64_t WorldVersion() const;

    /// The components in the order they were added.
    const PooledVector<std::unique_ptr<Component>>& Components() const {
        EnsureContent();
        return components_;
    }
    /// First component of class T (exact class), or nullptr; pending removals still count.
    template <class T>
    T* GetComponent() const;
    /// Adds a component of class T; it wakes at once when the object is active.
    template <class T>
    T* AddComponent();
    /// Adds a component made elsewhere (the scene loader, the copier).
    Component* AddComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    SceneObject() = default;
    void Touch();
    /// Works out the world pose from the local ones up the tree, and remembers it.
    Vec3 WorkOutPosition() const;
    Quat WorkOutRotation() const;
    /// Drops the world pose remembered by this object and everything under it.
    void ForgetWorldPose();
    /// Whether this object and all its parents have their own flags on (remembered).
    bool ChainActive() const;
    /// Builds the content the loader left for later, if any.
    void EnsureContent() const {
        if (contentDeferred_) {
            BuildContent();
        }
    }
    void BuildContent() const;

    Scene* scene_ = nullptr;
    ObjectId id_;
    uint64_t creationOrder_ = 0;
    std::string name_;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    bool contentDeferred_ = false;
    SceneObject* parent_ = nullptr;
    PooledVector<SceneObject*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    uint64_t transformVersion_ = 0;
    // The world pose as last worked out from the local ones, until a transform above or here is
    // written; every unit reads its own and others' several times a frame.
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
    // ChainActive as last worked out, at the scene's activation version then.
    mutable bool chainActive_ = false;
    mutable uint64_t chainCheckedAt_ = 0;
    PooledVector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponent() const {
    EnsureContent();
    for (const auto& component : components_) {
        if (component->TypeId() == TypeIdOf<T>()) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

}  // namespace hop
