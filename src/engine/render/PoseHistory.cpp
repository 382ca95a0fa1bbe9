/*
 * Keeps the last game state's poses, view and time, and blends them with the current ones. Begin
 * opens a state by raising a counter, then Record stamps each object's slot with it. Blend trusts
 * a slot only if both the stamp and the full object id match, so old entries need no clearing.
 */
#include "engine/render/PoseHistory.h"

#include <cmath>

#include "common/VectorMath.h"

namespace hop {

namespace {

/// Spherical interpolation along the shorter arc; nearly equal rotations lerp and normalise.
Quat Slerp(Quat from, Quat to, float t) {
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // A quaternion and its negation are the same rotation; flipping one of them picks the shorter
    // way round.
    if (dot < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        dot = -dot;
    }
    float a = 1.0f - t;
    float b = t;
    // Close to 1 the sine nears zero and the division would blow up, so the plain weights a and b
    // stay.
    if (dot < 0.9995f) {
        float angle = std::acos(dot);
        float sine = std::sin(angle);
        a = std::sin(a * angle) / sine;
        b = std::sin(b * angle) / sine;
    }
    return Quat{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z,
                a * from.w + b * to.w}
        .Normalized();
}

}  // namespace

PoseHistory::PoseHistory() {
    slots_.reserve(kReservedSlots);
}

void PoseHistory::Begin(const CameraView& view, double time) {
    view_ = view;
    time_ = time;
    ++state_;
    kept_ = true;
}

void PoseHistory::Record(ObjectId object, const DrawnPose& pose) {
    if (object.index >= slots_.size()) {
        // Slots added here carry state 0, which never matches, since Begin has raised the counter
        // to at least 1 before anything is blended.
        slots_.resize(object.index + 1);
    }
    slots_[object.index] = {object, state_, pose};
}

DrawnPose PoseHistory::Blend(ObjectId object, const DrawnPose& current, float fraction) const {
    if (!kept_ || object.index >= slots_.size()) {
        return current;
    }
    const Slot& slot = slots_[object.index];
    // The id check catches an index that now belongs to another object.
    if (slot.state != state_ || !(slot.id == object)) {
        return current;
    }
    return {Lerp(slot.pose.position, current.position, fraction),
            Slerp(slot.pose.rotation, current.rotation, fraction),
            Lerp(slot.pose.scale, current.scale, fraction)};
}

CameraView PoseHistory::BlendView(const CameraView& current, float fraction) const {
    if (!kept_) {
        return current;
    }
    return {Lerp(view_.eye, current.eye, fraction), Lerp(view_.target, current.target, fraction),
            view_.fieldOfView + (current.fieldOfView - view_.fieldOfView) * fraction};
}

double PoseHistory::BlendTime(double current, float fraction) const {
    // From 2.0 to 2.04 at fraction 0.5 this gives 2.02.
    return kept_ ? time_ + (current - time_) * fraction : current;
}

}  // namespace hop
