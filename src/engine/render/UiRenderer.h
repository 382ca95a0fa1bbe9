#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Color.h"
#include "engine/render/FloatingLabels.h"
#include "engine/render/OverlayText.h"
#include "engine/ui/UiLayers.h"

namespace hop {

class Panel;
class Scene;
class Text;

/// Draws the on-screen layer: every active panel, coloured button and text label, bottom to top
/// as UiLayers orders them, all in one draw call from the baked font atlas. Needs a current GL
/// context.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Compiles the shader and uploads the atlas; false with a one-line error.
    bool Init(std::string& error);
    /// Draws the UI of scene over a width x height framebuffer, labels floating above points of
    /// the world placed as viewProjection shows them, with the effects' lines of text over it
    /// all; returns the draw calls made.
    int Draw(const Scene& scene, int width, int height, const Mat4& viewProjection,
             std::span<const OverlayText> overlay = {});
    /// A line drawn over the scene's UI on a dark strip at the top, until set empty.
    void SetNotice(std::string notice) { notice_ = std::move(notice); }

private:
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 Color color);
    void AddSolid(float x0, float y0, float x1, float y1, Color color);
    void AddDiamond(float centreX, float centreY, float radius, Color color);
    void AddText(std::string_view text, float left, float centreY, float height, Color color);
    /// Adds panel drawn sink pixels below its place.
    void AddPanel(const Panel& panel, float w, float h, float sink);
    /// Adds label drawn sink pixels below its place.
    void AddLabel(const Text& label, float w, float h, float sink);
    void AddNotice(float w, float h);
    void AddOverlayLine(const OverlayText& line, float w, float h);

    uint32_t program_ = 0;
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    uint32_t texture_ = 0;
    int screenLocation_ = -1;
    std::vector<float> vertices_;
    std::vector<UiElement> elements_;
    std::string notice_;
    FloatingLabels floating_;
};

}  // namespace hop
