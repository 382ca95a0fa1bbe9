#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/Mat4.h"
#include "engine/render/UiRenderer.h"

namespace hop {

class Scene;
class SceneObject;
class ParticleBurst;

/// Draws the scene with GLES 3.0: every box of one material in one instanced draw, stick
/// figures built from boxes, over a vertical sky gradient, with the UI on top. Needs a current
/// GL context.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and makes the buffers; false with a one-line error.
    bool Init(std::string& error);
    /// Draws scene from view into a width x height framebuffer.
    void Draw(const Scene& scene, const CameraView& view, int width, int height);
    /// Draw calls issued by the last Draw.
    int DrawCalls() const { return drawCalls_; }

private:
    /// The instances of one material for this frame.
    struct Batch {
        Color color;
        std::vector<float> instances;  // 16 floats of model matrix, then 4 of colour
    };

    void Collect(const Scene& scene, double seconds);
    void AddBox(const Mat4& model, Color color);
    void AddStickFigure(const SceneObject& body, Color color, double seconds);
    void AddFlakes(const ParticleBurst& burst);
    void DrawSky(Color top, Color bottom);

    UiRenderer ui_;
    uint32_t boxProgram_ = 0;
    uint32_t skyProgram_ = 0;
    uint32_t boxVao_ = 0;
    uint32_t boxVbo_ = 0;
    uint32_t instanceVbo_ = 0;
    uint32_t skyVao_ = 0;
    int viewProjectionLocation_ = -1;
    int skyTopLocation_ = -1;
    int skyBottomLocation_ = -1;
    std::vector<Batch> batches_;
    size_t batchesUsed_ = 0;
    int drawCalls_ = 0;
    float alpha_ = 1.0f;
};

}  // namespace hop
