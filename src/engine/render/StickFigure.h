#pragma once

#include <array>

#include "engine/render/Mat4.h"

namespace hop {

class Animator;

/// One box of a stick figure, in the figure's own space (a figure 1 unit tall, feet at -0.5).
struct FigurePart {
    Vec3 centre;
    Quat rotation;
    Vec3 size;
};

/// Head, body, two arms and two legs.
using FigurePose = std::array<FigurePart, 6>;

/// Poses a stick figure from its animator's parameters at game time seconds: idle, jump, run
/// cycle, fight swing, lying dead or cheering. phase staggers figures so a crowd is not in step.
FigurePose PoseStickFigure(const Animator* animator, double seconds, float phase);

}  // namespace hop
