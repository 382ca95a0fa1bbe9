#include "engine/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlProgram.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hop {

namespace {

constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a
/// Quads room is kept for from the start (a letter, its shadow or a panel each), so the
/// screens' labels fit without the list growing mid-game.
constexpr size_t kReservedQuads = 1024;
constexpr Color kPanel{0.08f, 0.1f, 0.2f, 0.55f};
/// A soft dark copy under every label, so light letters read on the light sand and sky too.
constexpr Color kTextShadow{0.05f, 0.05f, 0.1f, 0.5f};
/// Its offset down and to the right, as a share of the letter height.
constexpr float kTextShadowOffset = 0.06f;
/// The atlas texel that is always solid, for panels.
constexpr float kSolidU = 0.5f / font::kAtlasSize;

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

void UiRenderer::AddText(const std::string& text, float centreX, float centreY, float height,
                         Color color) {
    float scale = height / font::kPixelHeight;
    float width = 0.0f;
    for (char ch : text) {
        int index = static_cast<unsigned char>(ch) - font::kFirstChar;
        if (index >= 0 && index < font::kCharCount) {
            width += font::kGlyphs[index].advance * scale;
        }
    }
    float penX = centreX - width / 2.0f;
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

int UiRenderer::Draw(const Scene& scene, int width, int height) {
    vertices_.clear();
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<Button>())) {
        const auto* button = static_cast<const Button*>(scene.Get(id));
        if (button && button->Object().ActiveInHierarchy() && button->width > 0.0f) {
            AddQuad(button->x * w, button->y * h, (button->x + button->width) * w,
                    (button->y + button->height) * h, kSolidU, kSolidU, kSolidU, kSolidU, kPanel);
        }
    }
    // Letters follow the height of a 9:16 screen, shrinking on a narrower one so labels stay
    // inside buttons laid out by width.
    float letterScale = std::min(h, w * 16.0f / 9.0f);
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<Text>())) {
        const auto* label = static_cast<const Text*>(scene.Get(id));
        if (label && label->Object().ActiveInHierarchy() && !label->text.empty()) {
            float height = label->fontSize * letterScale;
            float offset = std::max(1.0f, height * kTextShadowOffset);
            Color shadow = kTextShadow;
            shadow.a *= label->color.a;
            AddText(label->text, label->x * w + offset, label->y * h + offset, height, shadow);
            AddText(label->text, label->x * w, label->y * h, height, label->color);
        }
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
