#pragma once

#include <cstdint>
#include <vector>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/Ids.h"

namespace hop {

/// Where something is drawn: its world position, rotation and scale.
struct DrawnPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

/// The previous game state as it was drawn (each drawn object's pose, the view, the game time),
/// so a display frame that falls between two game frames draws in between. Slots follow the
/// objects' slot indices and are kept from one game frame to the next: in steady state nothing
/// is allocated.
class PoseHistory {
public:
    /// Room for this many object slots is made up front.
    static constexpr size_t kReservedSlots = 4096;

    PoseHistory();

    /// Starts a new previous state: the view and game time of the state being kept; poses
    /// recorded before this call no longer count.
    void Begin(const CameraView& view, double time);
    /// Records where object is drawn in the state being kept.
    void Record(ObjectId object, const DrawnPose& pose);
    /// Drops the previous state: draws show the current one alone (after a reload).
    void Forget() { kept_ = false; }
    /// Whether a previous state is kept.
    bool HasPrevious() const { return kept_; }

    /// The pose fraction of the way from object's previous pose to current; current itself when
    /// the object was not drawn in the previous state (new, or just shown).
    DrawnPose Blend(ObjectId object, const DrawnPose& current, float fraction) const;
    /// The view fraction of the way from the previous one to current.
    CameraView BlendView(const CameraView& current, float fraction) const;
    /// The game time fraction of the way from the previous one to current.
    double BlendTime(double current, float fraction) const;

private:
    struct Slot {
        ObjectId id;
        uint64_t state = 0;
        DrawnPose pose;
    };

    std::vector<Slot> slots_;
    CameraView view_;
    double time_ = 0.0;
    uint64_t state_ = 0;
    bool kept_ = false;
};

}  // namespace hop
