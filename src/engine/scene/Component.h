#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Assert.h"
#include "engine/memory/BlockPool.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ids.h"

namespace hop {

class SceneObject;

/// Base of every component: data and behaviour attached to a scene object. The engine calls
/// Awake when the object first becomes active in the hierarchy, Start once before the first
/// Update, and Update once per frame while the object is active in the hierarchy. Components
/// live in the block pool, each released with its own class's size.
class Component : public PooledObject {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The class name the scene file uses.
    virtual const char* TypeName() const = 0;
    /// The dense id of the component's class.
    virtual ComponentTypeId TypeId() const = 0;

    /// First activation in the hierarchy (during scene load: in file order).
    virtual void Awake() {}
    /// Once, after every awake of the load, before the first Update.
    virtual void Start() {}
    /// Once per frame while the object is active in the hierarchy.
    virtual void Update() {}
    /// Whether the class overrides Update; a started component without one is passed over.
    virtual bool HasOwnUpdate() const { return true; }
    /// Whether Update changes only what is shown (the view's framing, what is drawn, labels),
    /// never what is played: a scene that nobody watches passes over it.
    virtual bool OnlyPresents() const { return false; }
    /// The component is being removed at the end of the frame.
    virtual void OnDestroy() {}
    /// The object left the active hierarchy (deactivated, or a parent was).
    virtual void OnDisable() {}
    /// Lists every field by its code name, for the scene file, copies and the dump.
    virtual void Reflect(FieldVisitor&) {}
    /// Judges the loaded values once every field is set; false refuses the scene, error says why.
    virtual bool Validate(std::string& /*error*/) const { return true; }
    /// After every Validate has passed: adds one line to warnings for each value that loads but
    /// that a designer most likely did not mean (a level that can never be won).
    virtual void Warn(std::vector<std::string>& /*warnings*/) const {}
    /// Runs the public operation named operation, as an on-screen button bound to it does;
    /// false when the component has no such operation.
    virtual bool Invoke(std::string_view /*operation*/) { return false; }

    /// The object this component is attached to.
    SceneObject& Object() const { return *object_; }
    /// This component's handle.
    ComponentId Id() const { return id_; }
    /// Whether Awake has run.
    bool IsAwake() const { return awake_; }
    /// Whether the component is waiting for removal at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    /// Starts a delayed routine owned by this component, running its first step at once. Does
    /// nothing when the object is not active in the hierarchy.
    void StartRoutine(Routine routine);
    /// Ends every routine this component started.
    void StopAllRoutines();

    /// The first component of class T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;

private:
    friend class Scene;
    SceneObject* object_ = nullptr;
    ComponentId id_;
    uint64_t serial_ = 0;
    bool awake_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool hasOwnUpdate_ = true;
    bool onlyPresents_ = false;
    // Whether it ever started a routine: one that never did has none for the scene to end.
    bool startedRoutines_ = false;
};

template <class T>
Ref<T>::Ref(const T* component) : id(component ? component->Id() : ComponentId{}) {}

template <class T>
T* Ref<T>::Get() const {
    Component* component = ResolveComponent(id);
    HOP_ASSERT(component == nullptr || component->TypeId() == TypeIdOf<T>());
    return static_cast<T*>(component);
}

}  // namespace hop
