#pragma once

#include "engine/camera/CameraBrain.h"

namespace hop {

class FramingSet;

/// Share of each half of the screen kept clear around the framed spheres.
inline constexpr float kFramingMargin = 0.08f;

/// The view that looks the way authored does (same direction, same field of view) from the
/// nearest eye that shows every sphere of framing inside the screen at aspect (width over
/// height), less the margin. It never comes nearer than authored's own eye; with nothing to
/// frame it is authored.
CameraView FitView(const CameraView& authored, const FramingSet& framing, float aspect);

/// view, moved straight back along its own direction as far as it takes to show every sphere of
/// framing inside the margin; view itself when they all show already. A camera that eases toward
/// its fit keeps what moves fast in sight on the way.
CameraView KeepInView(const CameraView& view, const FramingSet& framing, float aspect);

}  // namespace hop
