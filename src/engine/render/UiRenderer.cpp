#include "engine/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace hop {

namespace {

constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a
/// Quads room is kept for from the start (a letter, its shadow or a panel each), so the
/// screens' labels fit without the list growing mid-game.
constexpr size_t kReservedQuads = 1024;
/// Room for the on-screen elements of the game's screens.
constexpr size_t kReservedElements = 128;
/// A soft dark copy under a label without a card of its own.
constexpr Color kTextShadow{0.05f, 0.05f, 0.1f, 0.5f};
/// Its offset down and to the right, as a share of the letter height.
constexpr float kTextShadowOffset = 0.06f;
/// The dark rim round the effects' lines of text, and its width as a share of the letter height.
constexpr Color kOverlayRim{0.22f, 0.1f, 0.02f, 0.85f};
constexpr float kOverlayRimShare = 0.045f;
/// The atlas texel that is always solid, for panels.
constexpr float kSolidU = 0.5f / font::kAtlasSize;
/// Width of a diamond's outline, as a share of its size.
constexpr float kOutlineShare = 0.14f;
/// A held button's fill is this much of its colour, and it sinks with the panels and labels of
/// its object by this share of the screen height: a soft press under the finger.
constexpr float kHeldShade = 0.78f;
constexpr float kHeldSink = 0.004f;

/// How far the element is drawn below its place: on a held button's object, everything sinks.
float SinkOf(const Component& component, float screenHeight) {
    const Button* button = component.GetComponent<Button>();
    return button && button->held ? kHeldSink * screenHeight : 0.0f;
}

/// The notice strip: its letters' height as a share of the screen's, the share of the width
/// they may fill, and its colours (light on dark red, readable over any theme).
constexpr float kNoticeHeight = 0.024f;
constexpr float kNoticeWidth = 0.94f;
constexpr Color kNoticeBack{0.45f, 0.05f, 0.05f, 0.9f};
constexpr Color kNoticeText{1.0f, 0.95f, 0.9f, 1.0f};

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 texel;
out vec4 tint;
void main() {
    texel = uv;
    tint = color;
    vec2 ndc = position / screen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D atlas;
in vec2 texel;
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = vec4(tint.rgb, tint.a * texture(atlas, texel).r);
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &texture_);
}

bool UiRenderer::Init(std::string& error) {
    program_ = LinkProgram(kVertex, kFragment, error);
    if (!program_) {
        return false;
    }
    screenLocation_ = glGetUniformLocation(program_, "screen");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font::kAtlasSize, font::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font::kAtlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    vertices_.reserve(kReservedQuads * 6 * kFloatsPerVertex);
    elements_.reserve(kReservedElements);
    return true;
}

void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Color c) {
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& corner : corners) {
        vertices_.insert(vertices_.end(),
                         {corner[0], corner[1], corner[2], corner[3], c.r, c.g, c.b, c.a});
    }
}

void UiRenderer::AddSolid(float x0, float y0, float x1, float y1, Color color) {
    AddQuad(x0, y0, x1, y1, kSolidU, kSolidU, kSolidU, kSolidU, color);
}

void UiRenderer::AddDiamond(float centreX, float centreY, float radius, Color color) {
    const float corners[6][2] = {{centreX, centreY - radius}, {centreX + radius, centreY},
                                 {centreX, centreY + radius}, {centreX, centreY - radius},
                                 {centreX, centreY + radius}, {centreX - radius, centreY}};
    for (const auto& corner : corners) {
        vertices_.insert(vertices_.end(), {corner[0], corner[1], kSolidU, kSolidU, color.r, color.g,
                                           color.b, color.a});
    }
}

void UiRenderer::AddText(std::string_view text, float left, float centreY, float height,
                         Color color) {
    float scale = height / font::kPixelHeight;
    float penX = left;
    // Put the baseline so the capitals sit around the centre line.
    float baseline = centreY + height * 0.35f;
    constexpr float kTexel = 1.0f / font::kAtlasSize;
    for (char ch : text) {
        int index = static_cast<unsigned char>(ch) - font::kFirstChar;
        if (index < 0 || index >= font::kCharCount) {
            continue;
        }
        const font::Glyph& g = font::kGlyphs[index];
        float x0 = penX + g.xOffset * scale;
        float y0 = baseline + g.yOffset * scale;
        float x1 = x0 + static_cast<float>(g.x1 - g.x0) * scale;
        float y1 = y0 + static_cast<float>(g.y1 - g.y0) * scale;
        AddQuad(x0, y0, x1, y1, g.x0 * kTexel, g.y0 * kTexel, g.x1 * kTexel, g.y1 * kTexel, color);
        penX += g.advance * scale;
    }
}

void UiRenderer::AddPanel(const Panel& panel, float w, float h, float sink) {
    float x0 = panel.x * w;
    float y0 = panel.y * h + sink;
    float x1 = (panel.x + panel.width) * w;
    float y1 = (panel.y + panel.height) * h + sink;
    if (!panel.diamond) {
        AddSolid(x0, y0, x1, y1, panel.color);
        return;
    }
    // Square whatever the screen's shape, so the icon keeps its look on every phone.
    float radius = std::min(x1 - x0, y1 - y0) / 2.0f;
    float cx = (x0 + x1) / 2.0f;
    float cy = (y0 + y1) / 2.0f;
    if (panel.outline.a > 0.0f) {
        AddDiamond(cx, cy, radius, panel.outline);
        radius *= 1.0f - kOutlineShare;
    }
    AddDiamond(cx, cy, radius, panel.color);
}

void UiRenderer::AddLabel(const Text& label, float w, float h, float sink) {
    std::string_view shown = label.Shown();
    if (shown.empty()) {
        return;
    }
    TextLayout layout = TextLayout::Of(label, w, h);
    if (label.Floating() && !floating_.Place(label, layout)) {
        return;
    }
    float centreY = (layout.letters.top + layout.letters.bottom) / 2.0f + sink;
    if (label.backColor.a > 0.0f) {
        const PixelBox& card = layout.card;
        AddSolid(card.left, card.top + sink, card.right, card.bottom + sink, label.backColor);
    } else {
        float offset = std::max(1.0f, layout.height * kTextShadowOffset);
        Color shadow = kTextShadow;
        shadow.a *= label.color.a;
        AddText(shown, layout.letters.left + offset, centreY + offset, layout.height, shadow);
    }
    AddText(shown, layout.letters.left, centreY, layout.height, label.color);
}

void UiRenderer::AddNotice(float w, float h) {
    float height = kNoticeHeight * h;
    // A narrow screen gets smaller letters rather than a cut line.
    float width = TextLayout::Width(notice_, height);
    if (width > kNoticeWidth * w) {
        height *= kNoticeWidth * w / width;
        width = kNoticeWidth * w;
    }
    float stripHeight = height * 2.0f;
    AddSolid(0.0f, 0.0f, w, stripHeight, kNoticeBack);
    AddText(notice_, (w - width) / 2.0f, stripHeight / 2.0f, height, kNoticeText);
}

void UiRenderer::AddOverlayLine(const OverlayText& line, float w, float h) {
    // Letters follow the height of a 9:16 screen and shrink on a narrower one, as labels do.
    float height = line.height * std::min(h, w * 16.0f / 9.0f);
    float left = line.centreX * w - TextLayout::Width(line.text, height) / 2.0f;
    float centreY = line.centreY * h;
    // A dark rim all round, so bright letters read on the pale sky as on the tower.
    float rim = std::max(1.0f, height * kOverlayRimShare);
    Color dark = kOverlayRim;
    dark.a *= line.color.a;
    const float offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                 {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (const auto& offset : offsets) {
        AddText(line.text, left + offset[0] * rim, centreY + offset[1] * rim + rim * 0.5f, height,
                dark);
    }
    AddText(line.text, left, centreY, height, line.color);
}

int UiRenderer::Draw(const Scene& scene, int width, int height, const Mat4& viewProjection,
                     std::span<const OverlayText> overlay) {
    vertices_.clear();
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    floating_.Begin(viewProjection, w, h);
    UiLayers::Collect(scene, elements_);
    for (const UiElement& element : elements_) {
        const Component& component = *element.component;
        if (component.TypeId() == TypeIdOf<Panel>()) {
            AddPanel(static_cast<const Panel&>(component), w, h, SinkOf(component, h));
        } else if (component.TypeId() == TypeIdOf<Text>()) {
            AddLabel(static_cast<const Text&>(component), w, h, SinkOf(component, h));
        } else {
            const auto& button = static_cast<const Button&>(component);
            if (button.width > 0.0f && button.color.a > 0.0f) {
                Color fill = button.color;
                if (button.held) {
                    fill.r *= kHeldShade;
                    fill.g *= kHeldShade;
                    fill.b *= kHeldShade;
                }
                float sink = SinkOf(component, h);
                AddSolid(button.x * w, button.y * h + sink, (button.x + button.width) * w,
                         (button.y + button.height) * h + sink, fill);
            }
        }
    }
    for (const OverlayText& line : overlay) {
        AddOverlayLine(line, w, h);
    }
    if (!notice_.empty()) {
        AddNotice(w, h);
    }
    if (vertices_.empty()) {
        return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLocation_, w, h);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    return 1;
}

}  // namespace hop
