/*
 * Runs the life of a scene: objects and components are numbered on creation, woken, started,
 * updated in creation order and released when pending removals are flushed. Handles resolve
 * through two slot maps, while the creation lists may keep entries for removed objects until
 * CompactLists drops them, so walks over them check for null. One suppression counter holds back
 * Awake while a load, a copy or a deferred build is in progress. Deferred content has its creation
 * numbers set aside in advance, so building it late leaves the order unchanged.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"

namespace hop {

namespace {

// Each scene of the process gets its own number, so a handle kept past its scene's end (or
// handed to another Runtime's) finds nothing instead of whatever sits in the same slot.
uint32_t NextSceneIdentity() {
    // Atomic, because scenes may be constructed on different threads. When the counter wraps from
    // 4294967295 to 0, the second increment skips 0, the value an unset handle carries.
    static std::atomic<uint32_t> last{0};
    uint32_t identity = ++last;
    return identity != 0 ? identity : ++last;
}

}  // namespace

Scene::Scene() : identity_(NextSceneIdentity()) {}

// Releases trees explicitly so that each OnDestroy runs while the scene's maps and lists still
// exist; leaving it to member destruction would free components without that call.
Scene::~Scene() {
    for (SceneObject* root : Roots()) {
        ReleaseTree(*root);
    }
    for (SceneObject* root : TemplateRoots()) {
        ReleaseTree(*root);
    }
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, false);
}

SceneObject* Scene::CreateTemplate(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, true);
}

// Shared by live objects, templates and copies. The slot is taken first because the handle needs
// its index and generation. The object lives on the heap, so its address stays good when the map
// grows.
SceneObject* Scene::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
    HOP_ASSERT(parent == nullptr || parent->scene_ == this);
    SlotId slot = objects_.Insert();
    std::unique_ptr<SceneObject>& owned = objects_.Value(slot);
    owned.reset(new SceneObject());
    SceneObject* object = owned.get();
    object->scene_ = this;
    object->id_ = {slot.index, slot.generation, identity_};
    object->creationOrder_ = nextCreationOrder_++;
    object->name_ = std::move(name);
    // Template status is inherited, so anything created or copied under a template becomes a
    // template too, even when isTemplate is false.
    object->isTemplate_ = isTemplate || (parent && parent->isTemplate_);
    object->parent_ = parent;
    NoteActivationChange();
    object->Touch();
    if (parent) {
        parent->children_.push_back(object);
    }
    // Deferred content is numbered below objects made since; it goes where its numbers say.
    auto at =
        std::upper_bound(creationSerials_.begin(), creationSerials_.end(), object->creationOrder_);
    // Both lists take the same position and stay sorted by number. With 1, 2, 9 listed, a deferred
    // object numbered 5 goes to index 2; an ordinary new object has the highest number and lands
    // at the end.
    creationOrder_.insert(creationOrder_.begin() + (at - creationSerials_.begin()), object->id_);
    creationSerials_.insert(at, object->creationOrder_);
    return object;
}

// Takes ownership on behalf of object, and gives the component its handle, cached traits and
// serial before any Awake can run, since Wake files it under that serial and Awake may look it up.
// When waking is suppressed or the object is inactive, a later AwakeTree picks it up.
Component* Scene::Attach(SceneObject& object, std::unique_ptr<Component> owned) {
    HOP_ASSERT(object.scene_ == this);
    Component* component = owned.get();
    HOP_ASSERT(component->object_ == nullptr);
    SlotId slot = components_.Insert(component);
    component->object_ = &object;
    component->id_ = {slot.index, slot.generation, identity_};
    component->hasOwnUpdate_ = component->HasOwnUpdate();
    component->onlyPresents_ = component->OnlyPresents();
    object.components_.push_back(std::move(owned));
    component->serial_ = nextComponentSerial_++;
    componentIndex_.Add(component->id_, component->TypeId(), component->serial_);
    if (awakeSuppressed_ == 0 && object.ActiveInHierarchy()) {
        Wake(*component);
    }
    return component;
}

// Entries of objects released since the last compaction resolve to null and are passed over.
SceneObject* Scene::Find(std::string_view name) const {
    for (ObjectId id : creationOrder_) {
        SceneObject* object = Get(id);
        if (object && object->name_ == name && object->ActiveInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

const std::vector<ComponentId>& Scene::ComponentsOfType(ComponentTypeId type) const {
    return componentIndex_.OfType(type);
}

Component* Scene::FindFirstOfType(ComponentTypeId type) const {
    for (ComponentId id : ComponentsOfType(type)) {
        Component* component = Get(id);
        if (component && component->Object().ActiveInHierarchy()) {
            return component;
        }
    }
    return nullptr;
}

SceneObject* Scene::Copy(const SceneObject& source, Vec3 position, Quat rotation,
                         SceneObject* parent) {
    return CopyPlaced(source, parent, [&](SceneObject& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

SceneObject* Scene::Copy(const SceneObject& source) {
    // A template's copy goes to the root: under the template's own parent it would inherit the
    // template mark and never come alive.
    SceneObject* parent = source.isTemplate_ ? nullptr : source.parent_;
    return CopyPlaced(source, parent, [](SceneObject&) {});
}

SceneObject* Scene::CopyPlaced(const SceneObject& source, SceneObject* parent,
                               const std::function<void(SceneObject&)>& place) {
    // Nothing in the copy wakes before its fields, references and pose are all in place.
    ++awakeSuppressed_;
    // One map serves every copy: with Awake held back, nothing can start another copy until
    // this one is done with it.
    copyMap_.objects.clear();
    copyMap_.components.clear();
    SceneObject* copy = CopyTree(source, parent, copyMap_);
    place(*copy);
    // Done only after the whole tree exists, since a component may refer to an object or component
    // copied later than itself.
    for (const auto& [from, to] : copyMap_.components) {
        Component* made = Get(to);
        HOP_ASSERT(made != nullptr);
        RemapReferences(*made, copyMap_);
    }
    // Suppression is counted, not a flag: a copy made during a load goes from 1 to 2 and back to
    // 1, wakes nothing here, and is left to the loader's own waking.
    --awakeSuppressed_;
    if (awakeSuppressed_ == 0) {
        AwakeTree(*copy);
    }
    return copy;
}

SceneObject* Scene::CopyTree(const SceneObject& source, SceneObject* parent, CopyMap& map) {
    // Must come before the source's components and children are read; until then a deferred source
    // has neither and would copy as an empty object.
    BuildDeferredContent(source.id_);
    SceneObject* copy = NewObject(source.name_, parent, false);
    copy->activeSelf_ = source.activeSelf_;
    copy->localPosition_ = source.localPosition_;
    copy->localRotation_ = source.localRotation_;
    copy->localScale_ = source.localScale_;
    // The fields above are written directly, past any setter, so the cached world pose and the
    // remembered activation have to be invalidated by hand.
    copy->ForgetWorldPose();
    NoteActivationChange();
    map.objects.emplace_back(source.id_, copy->id_);
    for (const auto& component : source.components_) {
        const ComponentTypeInfo* info = ComponentRegistry::Get().Find(component->TypeId());
        // A component whose class is not registered is left out of the copy and gets no entry in
        // the map.
        if (!info) {
            continue;
        }
        Component* made = Attach(*copy, info->create());
        fieldCopier_.Copy(*component, *made);
        map.components.emplace_back(component->id_, made->id_);
    }
    for (size_t i = 0; i < source.children_.size(); ++i) {
        CopyTree(*source.children_[i], copy, map);
    }
    return copy;
}

// Does not look at the suppression counter; callers inside the scene test it first. Components
// already awake are skipped, so switching an object off and on again does not repeat Awake.
void Scene::AwakeTree(SceneObject& root) {
    if (!root.ActiveInHierarchy()) {
        return;
    }
    // Indexes, not iterators: an Awake may add components or children.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* component = root.components_[i].get();
        if (!component->awake_ && !component->destroyPending_) {
            Wake(*component);
        }
    }
    for (size_t i = 0; i < root.children_.size(); ++i) {
        SceneObject* child = root.children_[i];
        // The root is known to be active here, so a child's own flag is enough to decide whether
        // it is active in the hierarchy.
        if (child->activeSelf_) {
            AwakeTree(*child);
        }
    }
}

void Scene::Wake(Component& component) {
    // Set before Awake runs, so that an Awake which leads back into AwakeTree cannot wake this
    // component twice. Queuing before the call also puts its Start ahead of those of components
    // that its Awake adds.
    component.awake_ = true;
    componentIndex_.AddWoken(component.id_, component.serial_);
    pendingStart_.push_back(component.id_);
    component.Awake();
}

// Called after the change, with the earlier state in wasActive. Activation under suppression does
// nothing now; whoever lifts the suppression is responsible for calling AwakeTree.
void Scene::OnActivationChanged(SceneObject& object, bool wasActive) {
    if (wasActive) {
        DisableTree(object);
    } else if (awakeSuppressed_ == 0) {
        AwakeTree(object);
    }
}

void Scene::DisableTree(SceneObject& object) {
    RoutineScheduler* routines = Engine().routines;
    for (const auto& component : object.components_) {
        // Routines are stopped even for a component that never woke, whereas OnDisable is owed
        // only to woken ones. Without a scheduler there is nothing to stop.
        if (routines && component->startedRoutines_) {
            routines->StopOwner(component->id_.Key());
        }
        if (component->awake_) {
            component->OnDisable();
        }
    }
    for (SceneObject* child : object.children_) {
        // A child that is switched off itself was already inactive before this change, so its
        // subtree gets no second OnDisable.
        if (child->activeSelf_) {
            DisableTree(*child);
        }
    }
}

void Scene::RunUpdates() {
    // Starts made during this pass (copies made in a Start) run in the same pass.
    while (!pendingStart_.empty()) {
        // Swapped out because a Start may wake components and append to pendingStart_, which would
        // invalidate the loop. Those go into the next round of the outer loop.
        startBatch_.swap(pendingStart_);
        pendingStart_.clear();
        for (ComponentId id : startBatch_) {
            Component* component = Get(id);
            // UpdateOne may have started it in an earlier pass while its entry was still queued
            // here.
            if (!component || component->started_) {
                continue;
            }
            if (!component->Object().ActiveInHierarchy()) {
                continue;  // woken, then switched off before its first frame: start when back
            }
            component->started_ = true;
            component->Start();
        }
        startBatch_.clear();
    }
    // Only woken components can update; one never woken is skipped without being looked at.
    const std::vector<ComponentId>& order = componentIndex_.WokenInCreationOrder();
    // References to the live lists, not copies, so components woken during the loop show up in
    // them and the size must be read again on each step.
    const std::vector<uint64_t>& serials = componentIndex_.WokenSerials();
    // Components created during the updates are numbered from here on.
    const uint64_t end = nextComponentSerial_;
    bool idleListed = false;
    for (size_t i = 0; i < order.size() && serials[i] < end; ++i) {
        ComponentId id = order[i];
        uint64_t serial = serials[i];
        Component* component = Get(id);
        idleListed = idleListed || IsIdle(component);
        UpdateOne(component);
        // A component created earlier and woken by that update is listed before it: find its
        // place again.
        if (order[i] != id) {
            // With serials 3, 5, 9 and the one at 5 updating, waking serial 4 gives 3, 4, 5, 9.
            // Index 1 now holds 4, so i moves to 2 and the loop goes on with 9; without this, 5
            // would update twice. Serial 4 gets its first update in the next pass.
            i = componentIndex_.WokenPositionOf(serial);
        }
    }
    // Those will never update again: leave them out of the next passes rather than walk past
    // them every frame until something is removed (a copied army is hundreds of them).
    if (idleListed) {
        componentIndex_.CompactWoken([this](ComponentId id) { return IsIdle(Get(id)); });
    }
}

// A component not yet started is never idle, even without an Update of its own, because its Start
// is still owed.
bool Scene::IsIdle(const Component* component) {
    return !component || (component->started_ && !component->hasOwnUpdate_);
}

void Scene::UpdateOne(Component* component) {
    // Every listed one is woken; nothing would happen for one started without an Update of its
    // own: skip its walk up the parents.
    if (IsIdle(component) || !component->Object().ActiveInHierarchy()) {
        return;
    }
    // Catches components woken during this pass and those switched off before their first frame,
    // whose queue entry RunUpdates dropped. Start comes before the watched test, so an unwatched
    // scene still starts components that only present.
    if (!component->started_) {
        component->started_ = true;
        component->Start();
    }
    if (component->onlyPresents_ && !watched_) {
        return;
    }
    component->Update();
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_ || object->isTemplate_) {
        return;
    }
    // The whole subtree is marked but only its top is queued. A later Destroy on a child returns
    // at once, and AwakeTree leaves marked components asleep.
    MarkDestroyed(*object);
    pendingObjectRemovals_.push_back(object->id_);
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyPending_ = true;
    for (const auto& component : object.components_) {
        component->destroyPending_ = true;
    }
    for (SceneObject* child : object.children_) {
        MarkDestroyed(*child);
    }
}

void Scene::Destroy(Component* component) {
    HOP_ASSERT(component == nullptr || component->object_ != nullptr);
    if (!component || component->destroyPending_ || component->object_->isTemplate_) {
        return;
    }
    component->destroyPending_ = true;
    pendingComponentRemovals_.push_back(component->id_);
}

// Each id is popped before its release because OnDestroy may append to the same list. Ids may be
// stale by then: if a child and then its parent are destroyed, the parent is popped first and
// takes the child along, and the child's id resolves to null.
void Scene::FlushDestroyed() {
    if (pendingComponentRemovals_.empty() && pendingObjectRemovals_.empty()) {
        return;
    }
    // An OnDestroy may remove more; keep going until nothing is pending.
    while (!pendingComponentRemovals_.empty() || !pendingObjectRemovals_.empty()) {
        while (!pendingComponentRemovals_.empty()) {
            ComponentId id = pendingComponentRemovals_.back();
            pendingComponentRemovals_.pop_back();
            if (Component* component = Get(id)) {
                ReleaseComponent(*component);
            }
        }
        while (!pendingObjectRemovals_.empty()) {
            ObjectId id = pendingObjectRemovals_.back();
            pendingObjectRemovals_.pop_back();
            if (SceneObject* object = Get(id)) {
                ReleaseTree(*object);
            }
        }
    }
    CompactLists();
}

void Scene::ReleaseComponent(Component& component) {
    RoutineScheduler* routines = Engine().routines;
    if (routines && component.startedRoutines_) {
        routines->StopOwner(component.id_.Key());
    }
    // Runs while the component is still attached and its handle still resolves, so OnDestroy can
    // use both. The owner's list is searched only afterwards, as the callback may have changed it.
    component.OnDestroy();
    components_.Remove(component.id_.Slot());
    auto& owned = component.object_->components_;
    auto held = std::find_if(owned.begin(), owned.end(),
                             [&](const auto& c) { return c.get() == &component; });
    HOP_ASSERT(held != owned.end());
    // Frees the component, so the reference must not be used past this point.
    owned.erase(held);
}

// Goes bottom up: children first, then components, then the object itself. Each released child
// takes itself out of children_, which is what ends the loop; the size is read anew each time
// because an OnDestroy may change the lists.
void Scene::ReleaseTree(SceneObject& object) {
    while (!object.children_.empty()) {
        ReleaseTree(*object.children_.back());
    }
    while (!object.components_.empty()) {
        ReleaseComponent(*object.components_.back());
    }
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        auto held = std::find(siblings.begin(), siblings.end(), &object);
        HOP_ASSERT(held != siblings.end());
        siblings.erase(held);
    }
    // Drops the content that was never built; a leftover entry would name a dead object and keep
    // BuildAllDeferredContent from finishing.
    if (object.contentDeferred_) {
        std::erase_if(deferrals_, [&](const Deferral& kept) { return kept.object == object.id_; });
    }
    objects_.Remove(object.id_.Slot());
}

// Shifts survivors down in place, keeping their order, so the serials stay sorted for the binary
// search in NewObject and in step with the handles.
void Scene::CompactLists() {
    size_t kept = 0;
    for (size_t i = 0; i < creationOrder_.size(); ++i) {
        if (Get(creationOrder_[i])) {
            creationOrder_[kept] = creationOrder_[i];
            creationSerials_[kept] = creationSerials_[i];
            ++kept;
        }
    }
    creationOrder_.resize(kept);
    creationSerials_.resize(kept);
    componentIndex_.Compact([this](ComponentId id) { return Get(id) == nullptr; },
                            [this](ComponentId id) { return IsIdle(Get(id)); });
}

void Scene::KeepAcrossLoads(SceneObject* object) {
    if (!object || object->isTemplate_) {
        return;
    }
    // Moved to the root because ClearForReload looks for the mark on root objects only.
    object->SetParent(nullptr);
    object->keptAcrossLoads_ = true;
}

void Scene::RequestReload(std::string sceneName) {
    pendingReload_ = std::move(sceneName);
}

void Scene::ClearForReload() {
    pendingReload_.clear();
    pendingObjectRemovals_.clear();
    pendingComponentRemovals_.clear();
    // Collected in full before anything is released, since both root lists are read from the
    // creation order. The scene's identity does not change, so handles to kept objects still
    // resolve after the reload.
    std::vector<SceneObject*> doomed = TemplateRoots();
    for (SceneObject* root : Roots()) {
        if (!root->keptAcrossLoads_) {
            doomed.push_back(root);
        } else {
            // Its content's builder goes with the scene it was loaded into.
            BuildDeferredContentUnder(*root);
        }
    }
    for (SceneObject* root : doomed) {
        ReleaseTree(*root);
    }
    CompactLists();
    // Holds because kept trees had their content built above and released trees dropped their
    // entries. Only then can the builder go.
    HOP_ASSERT(deferrals_.empty());
    contentBuilder_.reset();
}

const std::vector<ObjectId>& Scene::ObjectsInCreationOrder() const {
    // Building deferred content changes no outcome (it is numbered and listed as if built at
    // load), so a scene read as const may still build it; no scene is itself const.
    const_cast<Scene*>(this)->BuildAllDeferredContent();
    return creationOrder_;
}

// Sets numbers aside by advancing the counters. With the next object number at 5 and 3 objects
// deferred, 5 to 7 are kept and the next ordinary object gets 8. The object must be empty, and
// both counts must match exactly what the builder will make.
void Scene::DeferContent(SceneObject& object, uint64_t objects, uint64_t components) {
    HOP_ASSERT(object.scene_ == this && !object.contentDeferred_);
    HOP_ASSERT(object.children_.empty() && object.components_.empty());
    deferrals_.push_back(
        {object.id_, nextCreationOrder_, objects, nextComponentSerial_, components});
    nextCreationOrder_ += objects;
    nextComponentSerial_ += components;
    object.contentDeferred_ = true;
}

void Scene::SetContentBuilder(std::unique_ptr<DeferredContentBuilder> builder) {
    contentBuilder_ = std::move(builder);
}

void Scene::BuildDeferredContent(ObjectId id) {
    SceneObject* object = Get(id);
    if (!object || !object->contentDeferred_) {
        return;
    }
    auto found = std::find_if(deferrals_.begin(), deferrals_.end(),
                              [&](const Deferral& deferral) { return deferral.object == id; });
    HOP_ASSERT(found != deferrals_.end() && contentBuilder_);
    // Copied and erased before building, because the builder may defer more and so reallocate the
    // list. Clearing the flag as well makes a nested call for the same object return early.
    Deferral deferral = *found;
    deferrals_.erase(found);
    object->contentDeferred_ = false;
    // Numbered from what was kept for it; whatever is made meanwhile goes on from where it was.
    uint64_t nextObject = std::exchange(nextCreationOrder_, deferral.firstObject);
    uint64_t nextComponent = std::exchange(nextComponentSerial_, deferral.firstComponent);
    ++awakeSuppressed_;
    contentBuilder_->BuildContent(*object);
    --awakeSuppressed_;
    // For a range of 5 to 7 the counter must end at 8; a mismatch would mean duplicate or unused
    // numbers. Content deferred again during the build counts too, since DeferContent advances the
    // same counters.
    HOP_ASSERT(nextCreationOrder_ == deferral.firstObject + deferral.objects);
    HOP_ASSERT(nextComponentSerial_ == deferral.firstComponent + deferral.components);
    nextCreationOrder_ = nextObject;
    nextComponentSerial_ = nextComponent;
}

// Walks up from each deferred object to see whether it is object or lies below it. The search
// restarts from the beginning after each build, as building changes the list and invalidates the
// iterator.
void Scene::BuildDeferredContentUnder(const SceneObject& object) {
    auto below = [&](const Deferral& deferral) {
        for (const SceneObject* up = Get(deferral.object); up; up = up->parent_) {
            if (up == &object) {
                return true;
            }
        }
        return false;
    };
    // Building one may defer more below it; go on until none is left under object.
    for (auto found = std::find_if(deferrals_.begin(), deferrals_.end(), below);
         found != deferrals_.end();
         found = std::find_if(deferrals_.begin(), deferrals_.end(), below)) {
        BuildDeferredContent(found->object);
    }
}

void Scene::BuildAllDeferredContent() {
    // Ends because each build removes its own entry, and an entry lasts only as long as its object
    // is alive and still deferred.
    while (!deferrals_.empty()) {
        BuildDeferredContent(deferrals_.front().object);
    }
}

std::vector<SceneObject*> Scene::Roots() const {
    return RootsWhere(false);
}

std::vector<SceneObject*> Scene::TemplateRoots() const {
    return RootsWhere(true);
}

// Deferred content need not be built for this: it hangs below an existing object and so is never a
// root.
std::vector<SceneObject*> Scene::RootsWhere(bool templates) const {
    std::vector<SceneObject*> roots;
    for (ObjectId id : creationOrder_) {
        SceneObject* object = Get(id);
        if (object && !object->parent_ && object->isTemplate_ == templates) {
            roots.push_back(object);
        }
    }
    return roots;
}

}  // namespace hop
