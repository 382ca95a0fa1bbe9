#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FramingSet.h"

namespace hop {

/// The view that looks the way authored does (same direction, same field of view) from the
/// nearest eye that shows every sphere of framing inside its style's window at aspect (width
/// over height). By default it never comes nearer than authored's own eye; a style with a
/// nearest span comes as near as that allows and centres the spheres in the window. With
/// nothing to frame it is authored.
CameraView FitView(const CameraView& authored, const FramingSet& framing, float aspect);

/// view, moved straight back along its own direction as far as it takes to show every sphere of
/// framing inside the window and its slack; view itself when they all show already. A camera
/// that eases toward its fit keeps what moves fast in sight on the way.
CameraView KeepInView(const CameraView& view, const FramingSet& framing, float aspect);

}  // namespace hop
