#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/Assert.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

float SafeInverse(float value) {
    return value == 0.0f ? 0.0f : 1.0f / value;
}

}  // namespace

std::string SceneObject::Path() const {
    std::string path = parent_ ? parent_->Path() : std::string(isTemplate_ ? "#" : "");
    if (parent_) {
        path += '/';
    } else if (!isTemplate_) {
        path += '/';
    }
    return path + name_;
}

bool SceneObject::ActiveInHierarchy() const {
    return !isTemplate_ && ChainActive();
}

bool SceneObject::ChainActive() const {
    if (chainCheckedAt_ != scene_->ActivationVersion()) {
        chainActive_ = activeSelf_ && (!parent_ || parent_->ChainActive());
        chainCheckedAt_ = scene_->ActivationVersion();
    }
    return chainActive_;
}

void SceneObject::BuildContent() const {
    scene_->BuildDeferredContent(id_);
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_ || isTemplate_) {
        return;
    }
    EnsureContent();
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    scene_->NoteActivationChange();
    if (wasActive != ActiveInHierarchy()) {
        scene_->OnActivationChanged(*this, wasActive);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) {
        return;
    }
    HOP_ASSERT(parent == nullptr || parent->scene_ == scene_);
    if (parent) {
        parent->EnsureContent();
    }
    for (const SceneObject* up = parent; up; up = up->parent_) {
        if (up == this) {
            return;  // would make a cycle
        }
    }
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = ActiveInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        auto held = std::find(siblings.begin(), siblings.end(), this);
        HOP_ASSERT(held != siblings.end());
        siblings.erase(held);
    }
    parent_ = parent;
    scene_->NoteActivationChange();
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        localScale_ = {scale.x * SafeInverse(parentScale.x), scale.y * SafeInverse(parentScale.y),
                       scale.z * SafeInverse(parentScale.z)};
        SetRotation(rotation);
        SetPosition(position);
    }
    Touch();
    if (wasActive != ActiveInHierarchy()) {
        scene_->OnActivationChanged(*this, wasActive);
    }
}

SceneObject* SceneObject::Child(size_t index) const {
    EnsureContent();
    return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    EnsureContent();
    for (SceneObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    Touch();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    localRotation_ = rotation.Normalized();
    Touch();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    Touch();
}

Vec3 SceneObject::TransformPoint(Vec3 point) const {
    Vec3 inParent = localPosition_ + localRotation_.Rotate(hop::Scale(localScale_, point));
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 point) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    Vec3 unrotated = localRotation_.Inverse().Rotate(inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vec3 SceneObject::WorkOutPosition() const {
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    positionKnown_ = true;
    return worldPosition_;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat SceneObject::WorkOutRotation() const {
    worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    rotationKnown_ = true;
    return worldRotation_;
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? hop::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

uint64_t SceneObject::WorldVersion() const {
    // Every write stamps a new scene-wide maximum, so the chain's maximum changes whenever any
    // link is written.
    uint64_t version = 0;
    for (const SceneObject* object = this; object; object = object->parent_) {
        version = std::max(version, object->transformVersion_);
    }
    return version;
}

void SceneObject::Touch() {
    transformVersion_ = scene_->NextTransformVersion();
    ForgetWorldPose();
}

void SceneObject::ForgetWorldPose() {
    positionKnown_ = false;
    rotationKnown_ = false;
    for (SceneObject* child : children_) {
        child->ForgetWorldPose();
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    EnsureContent();
    return scene_->Attach(*this, std::move(component));
}

}  // namespace hop
