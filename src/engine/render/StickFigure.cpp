#include "engine/render/StickFigure.h"

#include <cmath>

#include "engine/anim/Animator.h"

namespace hop {

namespace {

constexpr float kArmLength = 0.3f;
constexpr float kLegLength = 0.34f;
constexpr float kLimbWidth = 0.1f;
constexpr Vec3 kShoulderLeft{-0.13f, 0.18f, 0};
constexpr Vec3 kShoulderRight{0.13f, 0.18f, 0};
constexpr Vec3 kHipLeft{-0.08f, -0.16f, 0};
constexpr Vec3 kHipRight{0.08f, -0.16f, 0};

/// A limb hanging from pivot, swung forward by angle radians (about X), or out to the side
/// by spread radians (about Z).
FigurePart Limb(Vec3 pivot, float length, float swing, float spread) {
    Quat rotation = Quat::AngleAxis(spread, {0, 0, 1}) * Quat::AngleAxis(swing, {1, 0, 0});
    Vec3 centre = pivot + rotation.Rotate({0, -length / 2, 0});
    return {centre, rotation, {kLimbWidth, length, kLimbWidth}};
}

bool Is(const Animator* animator, const char* name) {
    return animator && animator->GetBool(name);
}

}  // namespace

FigurePose PoseStickFigure(const Animator* animator, double seconds, float phase) {
    auto t = static_cast<float>(seconds) + phase;
    float lift = 0.0f;
    float armSwing = 0.0f;
    float legSwing = 0.0f;
    float armSpread = 0.15f;
    float legFold = 0.0f;
    if (Is(animator, "isWon")) {
        armSpread = 2.6f + 0.25f * std::sin(t * 9.0f);  // arms up, waving
        lift = 0.05f * std::fabs(std::sin(t * 6.0f));
    } else if (Is(animator, "isFighting")) {
        armSwing = -1.2f + 1.0f * std::sin(t * 14.0f);  // punches forward
    } else if (Is(animator, "isRunning")) {
        armSwing = 0.9f * std::sin(t * 12.0f);
        legSwing = 0.8f * std::sin(t * 12.0f);
        lift = 0.03f * std::fabs(std::cos(t * 12.0f));
    }
    if (Is(animator, "isJumped")) {
        legFold = 0.9f;  // knees tucked, arms thrown up
        armSpread = 1.2f;
    }
    Vec3 up{0, lift, 0};
    FigurePose pose = {
        FigurePart{Vec3{0, 0.32f, 0} + up, Quat::Identity(), {0.32f, 0.32f, 0.32f}},
        FigurePart{Vec3{0, 0.02f, 0} + up, Quat::Identity(), {0.16f, 0.36f, 0.16f}},
        Limb(kShoulderLeft + up, kArmLength, armSwing, -armSpread),
        Limb(kShoulderRight + up, kArmLength, -armSwing, armSpread),
        Limb(kHipLeft + up, kLegLength, -legSwing - legFold, -0.05f),
        Limb(kHipRight + up, kLegLength, legSwing - legFold, 0.05f),
    };
    if (Is(animator, "isDead")) {
        // Flat on its back: the whole figure turned about X onto the ground.
        Quat lying = Quat::AngleAxis(-1.5708f, {1, 0, 0});
        for (FigurePart& part : pose) {
            part.centre = lying.Rotate(part.centre) + Vec3{0, -0.4f, 0};
            part.rotation = lying * part.rotation;
        }
    }
    return pose;
}

}  // namespace hop
