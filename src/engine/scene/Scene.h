#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assert.h"
#include "engine/memory/SlotMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldCopy.h"
#include "engine/scene/Ids.h"
#include "engine/scene/SceneObject.h"

namespace hop {

/// Builds what a scene loader left for later: the components and children of an object it
/// created without them.
class DeferredContentBuilder {
public:
    virtual ~DeferredContentBuilder() = default;
    /// Adds object's components and children as the load would have.
    virtual void BuildContent(SceneObject& object) = 0;
};

/// Owns every scene object and component: creation, lookups, copies, removal at the end of the
/// frame and the awake / start / update life cycle.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new active object under parent (nullptr: the root), at the parent's origin.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A new template object: never active, never updated, only copied.
    SceneObject* CreateTemplate(std::string name, SceneObject* parent = nullptr);

    /// This scene's identity, carried by every handle it issues; no two scenes of a process
    /// share one.
    uint32_t Identity() const { return identity_; }
    /// The object behind a handle, or nullptr when it was removed or is another scene's.
    SceneObject* Get(ObjectId id) const;
    /// The component behind a handle, or nullptr when it was removed or is another scene's.
    Component* Get(ComponentId id) const;

    /// First active object with this name, in creation order.
    SceneObject* Find(std::string_view name) const;
    /// First component of class T (exact class) on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        return static_cast<T*>(FindFirstOfType(TypeIdOf<T>()));
    }
    /// Every component of class T on active objects, in creation order.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    /// Components of one class in creation order, active or not; content left for later (all of
    /// it inactive) is not built for this and is not among them.
    const std::vector<ComponentId>& ComponentsOfType(ComponentTypeId type) const;

    /// Copies source's whole subtree with every component under parent, placed at a world
    /// position and rotation. References inside the subtree are remapped to the copy.
    SceneObject* Copy(const SceneObject& source, Vec3 position, Quat rotation,
                      SceneObject* parent = nullptr);
    /// Copies source's subtree under the same parent with the same local transform.
    SceneObject* Copy(const SceneObject& source);

    /// Removes object and its subtree at the end of the frame.
    void Destroy(SceneObject* object);
    /// Removes a component at the end of the frame.
    void Destroy(Component* component);
    /// Keeps a root object (and its subtree) through scene reloads.
    void KeepAcrossLoads(SceneObject* object);
    /// Asks for the scene to be built again from its file at the end of the frame.
    void RequestReload(std::string sceneName);
    /// The scene name of a pending reload request, or empty.
    const std::string& PendingReload() const { return pendingReload_; }
    /// The scene's name (its file's stem).
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// While loading, activation and new components wake nothing; the loader wakes objects in
    /// file order afterwards.
    void SetLoading(bool loading) {
        awakeSuppressed_ += loading ? 1 : -1;
        HOP_ASSERT(awakeSuppressed_ >= 0);
    }
    /// Wakes every component in the subtree that is active and not yet awake, in tree order.
    void AwakeTree(SceneObject& root);
    /// Runs pending Start calls, then one Update of every started component on an active object,
    /// in creation order. Components created during the updates wait for the next frame.
    void RunUpdates();
    /// Whether anyone sees the scene (the default: a window draws it, a dump or a shot takes its
    /// view). Unwatched, the updates pass over the components that only present; watched again,
    /// they update from the next pass on.
    void SetWatched(bool watched) { watched_ = watched; }
    /// Makes pending removals take effect.
    void FlushDestroyed();
    /// Removes every object not kept across loads, at once (for a reload).
    void ClearForReload();

    /// Root objects in creation order (templates excluded).
    std::vector<SceneObject*> Roots() const;
    /// Root template objects in creation order.
    std::vector<SceneObject*> TemplateRoots() const;
    /// Every object (templates included) in creation order; builds deferred content first, so
    /// the list is the one a load that built everything would give.
    const std::vector<ObjectId>& ObjectsInCreationOrder() const;

    /// The creation numbers the next object and the next component get.
    uint64_t NextObjectSerial() const { return nextCreationOrder_; }
    uint64_t NextComponentSerial() const { return nextComponentSerial_; }
    /// Leaves object's components and children to the content builder, for when they are first
    /// needed, and keeps the creation numbers of that many objects and components for them: built
    /// later, they are numbered and listed as if built now.
    void DeferContent(SceneObject& object, uint64_t objects, uint64_t components);
    /// Who builds deferred content; kept until a reload clears the scene.
    void SetContentBuilder(std::unique_ptr<DeferredContentBuilder> builder);
    /// Builds the object's deferred content now, if it has any; it wakes nothing.
    void BuildDeferredContent(ObjectId id);
    /// Builds every deferred content at or below object.
    void BuildDeferredContentUnder(const SceneObject& object);
    /// Builds every deferred content.
    void BuildAllDeferredContent();

    /// Called by SceneObject when its activation in the hierarchy changes.
    void OnActivationChanged(SceneObject& object, bool wasActive);
    /// A transform stamp larger than every one handed out before.
    uint64_t NextTransformVersion() { return ++transformVersion_; }
    /// Changes whenever any object's active flag, parent or template mark may have changed, so
    /// an object's remembered activation in the hierarchy holds while it stays the same.
    uint64_t ActivationVersion() const { return activationVersion_; }
    /// Called by SceneObject when an active flag or a parent changes.
    void NoteActivationChange() { ++activationVersion_; }
    /// Called by SceneObject::AddComponent.
    Component* Attach(SceneObject& object, std::unique_ptr<Component> component);

private:
    SceneObject* NewObject(std::string name, SceneObject* parent, bool isTemplate);
    Component* FindFirstOfType(ComponentTypeId type) const;
    std::vector<SceneObject*> RootsWhere(bool templates) const;
    void MarkDestroyed(SceneObject& object);
    void ReleaseObject(SceneObject& object);
    void ReleaseComponent(Component& component);
    void DisableTree(SceneObject& object);
    void ReleaseTree(SceneObject& object);
    SceneObject* CopyPlaced(const SceneObject& source, SceneObject* parent,
                            const std::function<void(SceneObject&)>& place);
    SceneObject* CopyTree(const SceneObject& source, SceneObject* parent, CopyMap& map);
    /// Runs Awake and lists the component for its Start and its updates.
    void Wake(Component& component);
    void UpdateOne(Component* component);
    /// Whether a listed component will never update again: removed, or started without an
    /// Update of its own.
    static bool IsIdle(const Component* component);
    void CompactLists();

    /// Content left for later: the creation numbers kept for it.
    struct Deferral {
        ObjectId object;
        uint64_t firstObject = 0;
        uint64_t objects = 0;
        uint64_t firstComponent = 0;
        uint64_t components = 0;
    };

    uint32_t identity_;
    SlotMap<std::unique_ptr<SceneObject>> objects_;
    // Components are owned by their objects; the map only finds them.
    SlotMap<Component*> components_;
    std::vector<ObjectId> creationOrder_;
    // The creation numbers of creationOrder_, in step with it.
    std::vector<uint64_t> creationSerials_;
    ComponentIndex componentIndex_;
    std::vector<ComponentId> pendingStart_;
    std::vector<ComponentId> startBatch_;
    std::vector<ObjectId> pendingObjectRemovals_;
    std::vector<ComponentId> pendingComponentRemovals_;
    CopyMap copyMap_;
    FieldCopier fieldCopier_;
    std::string pendingReload_;
    std::string name_;
    std::vector<Deferral> deferrals_;
    std::unique_ptr<DeferredContentBuilder> contentBuilder_;
    uint64_t nextCreationOrder_ = 1;
    uint64_t nextComponentSerial_ = 1;
    uint64_t transformVersion_ = 0;
    uint64_t activationVersion_ = 1;
    int awakeSuppressed_ = 0;
    bool watched_ = true;
};

// In the header: handles are looked up many times a frame.
inline SceneObject* Scene::Get(ObjectId id) const {
    if (id.scene != identity_) {
        return nullptr;
    }
    const std::unique_ptr<SceneObject>* object = objects_.Get(id.Slot());
    return object ? object->get() : nullptr;
}

inline Component* Scene::Get(ComponentId id) const {
    if (id.scene != identity_) {
        return nullptr;
    }
    Component* const* component = components_.Get(id.Slot());
    return component ? *component : nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    for (ComponentId id : ComponentsOfType(TypeIdOf<T>())) {
        Component* component = Get(id);
        if (component && component->Object().ActiveInHierarchy()) {
            out.push_back(static_cast<T*>(component));
        }
    }
}

}  // namespace hop
