#include "engine/render/StickFigure.h"

#include <cmath>

#include "engine/anim/Animator.h"

namespace hop {

namespace {

constexpr float kArmLength = 0.36f;
constexpr float kLegLength = 0.36f;
/// Limbs thick enough to read on a phone, with a gap to the body and between the legs.
constexpr float kArmWidth = 0.12f;
constexpr float kLegWidth = 0.13f;
constexpr Vec3 kShoulderLeft{-0.17f, 0.19f, 0};
constexpr Vec3 kShoulderRight{0.17f, 0.19f, 0};
constexpr Vec3 kHipLeft{-0.085f, -0.14f, 0};
constexpr Vec3 kHipRight{0.085f, -0.14f, 0};
constexpr Vec3 kHeadCentre{0, 0.33f, 0};
constexpr float kHeadSize = 0.3f;

/// A limb hanging from pivot, swung forward by angle radians (about X), or out to the side
/// by spread radians (about Z).
FigurePart Limb(Vec3 pivot, float length, float width, float swing, float spread) {
    Quat rotation = Quat::AngleAxis(spread, {0, 0, 1}) * Quat::AngleAxis(swing, {1, 0, 0});
    Vec3 centre = pivot + rotation.Rotate({0, -length / 2, 0});
    return {centre, rotation, {width, length, width}, PartTone::Limb};
}

bool Is(const Animator* animator, const char* name) {
    return animator && animator->GetBool(name);
}

/// The limbs' angles and the lift of the whole figure off the ground.
struct Stance {
    float lift = 0.0f;
    float armSwing = 0.0f;
    float legSwing = 0.0f;
    float armSpread = 0.2f;
    float legSpread = 0.06f;
    float legFold = 0.0f;
};

/// Limbs flung out and still: a body, not a plank, and nothing moves.
Stance LyingStance() {
    Stance stance;
    stance.armSpread = 1.1f;
    stance.legSpread = 0.3f;
    return stance;
}

Stance StanceOf(const Animator* animator, float t) {
    Stance stance;
    if (Is(animator, "isWon")) {
        // Hops for joy with both arms pumping up in a V.
        float hop = std::fabs(std::sin(t * 6.0f));
        stance.armSpread = 2.7f + 0.2f * hop;
        stance.legSpread = 0.12f;
        stance.lift = 0.14f * hop;
        stance.legFold = 0.35f * (1.0f - hop);
        return stance;
    }
    if (Is(animator, "isFighting")) {
        stance.armSwing = -1.2f + 1.0f * std::sin(t * 14.0f);  // punches forward
    } else if (Is(animator, "isRunning")) {
        stance.armSwing = 0.9f * std::sin(t * 12.0f);
        stance.legSwing = 0.8f * std::sin(t * 12.0f);
        stance.lift = 0.03f * std::fabs(std::cos(t * 12.0f));
    }
    if (Is(animator, "isJumped")) {
        stance.legFold = 0.9f;  // knees tucked, arms thrown up
        stance.armSpread = 1.2f;
    }
    return stance;
}

void Add(FigurePose& pose, const FigurePart& part) {
    pose.parts[pose.count++] = part;
}

FigurePose Pose(const Stance& s, bool helmet, bool lying) {
    Vec3 up{0, s.lift, 0};
    FigurePose pose;
    Add(pose, {kHeadCentre + up, Quat::Identity(), {kHeadSize, kHeadSize, kHeadSize}});
    Add(pose, {Vec3{0, 0.03f, 0} + up, Quat::Identity(), {0.2f, 0.36f, 0.16f}});
    Add(pose, Limb(kShoulderLeft + up, kArmLength, kArmWidth, s.armSwing, -s.armSpread));
    Add(pose, Limb(kShoulderRight + up, kArmLength, kArmWidth, -s.armSwing, s.armSpread));
    Add(pose, Limb(kHipLeft + up, kLegLength, kLegWidth, -s.legSwing - s.legFold, -s.legSpread));
    Add(pose, Limb(kHipRight + up, kLegLength, kLegWidth, s.legSwing - s.legFold, s.legSpread));
    if (helmet) {
        // A cap a little wider than the head over its upper half, and a spike on top: the
        // outline reads from any side, in any colour.
        Vec3 top = kHeadCentre + up + Vec3{0, kHeadSize * 0.5f, 0};
        Add(pose,
            {top - Vec3{0, 0.06f, 0}, Quat::Identity(), {0.36f, 0.16f, 0.36f}, PartTone::Helmet});
        Add(pose,
            {top + Vec3{0, 0.1f, 0}, Quat::Identity(), {0.09f, 0.2f, 0.09f}, PartTone::Helmet});
    }
    if (lying) {
        // Flat on its back: the whole figure turned about X onto the ground.
        Quat flat = Quat::AngleAxis(-1.5708f, {1, 0, 0});
        for (FigurePart& part : pose) {
            part.centre = flat.Rotate(part.centre) + Vec3{0, -0.4f, 0};
            part.rotation = flat * part.rotation;
        }
    }
    return pose;
}

}  // namespace

FigurePose PoseStickFigure(const Animator* animator, double seconds, float phase, bool helmet) {
    if (Is(animator, "isDead")) {
        return PoseLyingFigure(helmet);
    }
    return Pose(StanceOf(animator, static_cast<float>(seconds) + phase), helmet, false);
}

FigurePose PoseLyingFigure(bool helmet) {
    return Pose(LyingStance(), helmet, true);
}

}  // namespace hop
