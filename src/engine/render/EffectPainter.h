#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "common/Color.h"
#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/EffectBoard.h"
#include "engine/render/OverlayText.h"

namespace hop {

class Scene;

/// One box of an effect, in world space.
struct EffectBox {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Color color;
    /// Shines in its colour as it is, unlit (a ring, a flash, a spark), or is lit like the scene.
    bool glow = true;
};

/// Works out how the effect board's effects look at a moment of game time: the boxes of every
/// ring, puff, flash and spark still alive, the pop's lines of text and the view's nudge. Holds
/// no GL state, so what it paints can be checked without a window; its lists keep their room
/// from frame to frame.
class EffectPainter {
public:
    EffectPainter();

    /// Paints board at game time seconds, seen from eye; flashes find their objects in scene.
    void Paint(const EffectBoard& board, const Scene& scene, double seconds, Vec3 eye);
    /// The boxes painted last.
    const std::vector<EffectBox>& Boxes() const { return boxes_; }
    /// The pop's lines painted last (none when no pop is showing).
    std::span<const OverlayText> Overlay() const { return {lines_.data(), lineCount_}; }

    /// view moved by board's nudge as it stands at game time seconds.
    static CameraView Nudged(const EffectBoard& board, CameraView view, double seconds);

private:
    void PaintRing(Vec3 centre, Vec3 size, float t, float zoom);
    void PaintDust(Vec3 centre, Vec3 size, uint32_t seed, float t, float zoom);
    void PaintFlash(const Scene& scene, const Effect& effect, float t);
    void PaintSparks(Vec3 at, Vec3 direction, uint32_t seed, float age, float t, float zoom);
    void PaintPop(const EffectBoard& board, double seconds);

    std::vector<EffectBox> boxes_;
    std::array<OverlayText, 2> lines_{};
    size_t lineCount_ = 0;
    /// The streak's text ("x12"), which lines_ points into.
    std::array<char, 12> streakText_{};
};

}  // namespace hop
