#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/Color.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/BoxBatch.h"
#include "engine/render/EffectPainter.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MsaaTarget.h"
#include "engine/render/PoseHistory.h"
#include "engine/render/UiRenderer.h"

namespace hop {

class Scene;
class SceneObject;
class ParticleBurst;
class LyingFigures;
struct FigurePose;

/// Draws the scene with GLES 3.0 in at most four draw calls, however many objects and materials
/// there are: the sky gradient, every opaque box (stick-figure parts, the figures lying still and
/// confetti included) in one draw (BoxBatch), every translucent one (shadows, a miss's leftovers
/// fading) blended over them in another, then the UI. Colour and the surface's role travel with
/// each box; the role sets the sliding block, the tower's layers, the battle slab and the
/// ground apart, and everything fades into the horizon with distance. A soft key light and an
/// ambient from the sky above and the ground below light every box. Boxes of no volume are not
/// drawn. Draws multisampled where the window is not. Between two game frames it draws each object
/// and the view in between the previous game state it was told to keep and the current one. Needs a
/// current GL context.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Hands the scene's shaders to the driver without waiting, so they compile (on the
    /// driver's threads, where it has parallel compiling) while the caller goes on; Init waits.
    void StartPrograms();
    /// Compiles the shaders (those StartPrograms has not started too) and makes the buffers;
    /// false with a one-line error.
    bool Init(std::string& error);
    /// Draws scene from view into a width x height framebuffer; with a previous state kept,
    /// every object and the view are drawn fraction of the way from it to the scene as it is.
    void Draw(const Scene& scene, const CameraView& view, int width, int height,
              float fraction = 1.0f);
    /// Keeps the scene and view as they are now as the previous game state, for the display
    /// frames until the next game frame to draw from (call it just before that frame runs).
    void KeepPreviousState(const Scene& scene, const CameraView& view);
    /// Drops the previous state (a reload made it another scene's): draws show the scene as it
    /// is.
    void ForgetPreviousState() { history_.Forget(); }
    /// Draw calls issued by the last Draw.
    int DrawCalls() const { return drawCalls_; }
    /// A line drawn on a strip across the top of the screen over everything else, until it is
    /// set empty (the store's warning that progress is not being saved).
    void SetNotice(std::string notice) { ui_.SetNotice(std::move(notice)); }
    /// Whether to multisample where the window does not (on unless told otherwise): off for a
    /// window drawn in software, which pays for every sample in its frame time.
    void SetMultisampling(bool on) { msaa_.SetWanted(on); }
    /// Whether the player asked for less motion on screen: the effects then leave the view
    /// still.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

private:
    void Collect(const Scene& scene, double seconds, float fraction);
    void AddBox(const Mat4& model, Color color, SurfaceRole role = SurfaceRole::Plain,
                int32_t layer = 0);
    void AddSurface(const SceneObject& object, const MeshRenderer& renderer, double seconds,
                    float fraction);
    void AddStickFigure(const SceneObject& body, Color color, bool helmet, double seconds,
                        float fraction);
    void AddFigureParts(const Mat4& model, const FigurePose& pose, Color color);
    void AddLyingFigures(const LyingFigures& lying);
    void AddFlakes(const ParticleBurst& burst);
    void AddEffects(const Scene& scene, double seconds, Vec3 eye);
    void DrawSky(Color top, Color bottom);

    UiRenderer ui_;
    EffectPainter effects_;
    MsaaTarget msaa_;
    BoxBatch boxes_;
    PoseHistory history_;
    StartedProgram startedBox_;
    StartedProgram startedSky_;
    uint32_t boxProgram_ = 0;
    uint32_t skyProgram_ = 0;
    uint32_t skyVao_ = 0;
    int viewProjectionLocation_ = -1;
    int eyeLocation_ = -1;
    int horizonLocation_ = -1;
    int skyLightLocation_ = -1;
    int skyTopLocation_ = -1;
    int skyBottomLocation_ = -1;
    // This frame's boxes as BoxBatch takes them; kept between frames so their storage is
    // reused.
    std::vector<float> opaque_;
    std::vector<float> floors_;
    std::vector<float> translucent_;
    int drawCalls_ = 0;
    float alpha_ = 1.0f;
    bool reducedMotion_ = false;
};

}  // namespace hop
