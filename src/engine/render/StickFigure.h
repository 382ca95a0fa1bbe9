#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/render/Mat4.h"

namespace hop {

class Animator;

/// How a part of a figure is coloured: in the figure's colour, a shade darker for the limbs so
/// they stand out against the body, or in the helmet's own metal.
enum class PartTone : uint8_t { Body, Limb, Helmet };

/// One box of a stick figure, in the figure's own space (a figure 1 unit tall, feet at -0.5).
struct FigurePart {
    Vec3 centre;
    Quat rotation;
    Vec3 size;
    PartTone tone = PartTone::Body;
};

/// Head, body, two arms and two legs, and a helmet's cap and spike on a helmeted figure.
struct FigurePose {
    static constexpr size_t kMostParts = 8;
    std::array<FigurePart, kMostParts> parts;
    size_t count = 0;

    const FigurePart* begin() const { return parts.data(); }
    const FigurePart* end() const { return parts.data() + count; }
    FigurePart* begin() { return parts.data(); }
    FigurePart* end() { return parts.data() + count; }
};

/// Poses a stick figure from its animator's parameters at game time seconds: idle, jump, run
/// cycle, fight swing, lying still when dead, or jumping for joy with its arms up when won.
/// phase staggers figures so a crowd is not in step; helmet adds a spiked helmet on the head,
/// a shape that sets its side apart without its colour.
FigurePose PoseStickFigure(const Animator* animator, double seconds, float phase, bool helmet);
/// The pose of a dead figure, lying still on its back (what PoseStickFigure gives for "isDead").
FigurePose PoseLyingFigure(bool helmet);

}  // namespace hop
