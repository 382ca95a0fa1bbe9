#include "engine/render/BoxBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace hop {

namespace {

/// Boxes in a row of the texture; a box takes kTexelsPerBox texels of four floats.
constexpr int kBoxesPerRow = 256;
constexpr int kTexelsPerBox = BoxBatch::kFloatsPerBox / 4;
constexpr int kCornersPerBox = 24;
constexpr int kIndicesPerBox = 36;
constexpr int kFloatsPerCorner = 6;
/// Rows made at the start: room for a 100 v 100 battle's figures and their shadows, so the
/// buffers are not made again mid-game.
constexpr int kFirstRows = 10;

int RowsFor(int boxes) {
    return (boxes + kBoxesPerRow - 1) / kBoxesPerRow;
}

/// A unit cube centred on the origin, four corners (position and normal) a face, written for
/// every box there is room for; each box's indices name its own corners, so the shader finds
/// the box from the vertex's number.
void MakeCorners(int boxes, std::vector<float>& corners, std::vector<uint32_t>& indices) {
    std::vector<float> cube;
    std::vector<uint32_t> cubeIndices;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            // Two in-plane axes, ordered so the triangles wind counter-clockwise seen from
            // outside.
            int u = (axis + 1) % 3;
            int v = (axis + 2) % 3;
            auto first = static_cast<uint32_t>(cube.size() / kFloatsPerCorner);
            const float corners2d[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners2d) {
                float vertex[kFloatsPerCorner] = {};
                vertex[axis] = 0.5f * sign;
                vertex[u] = 0.5f * corner[0] * sign;
                vertex[v] = 0.5f * corner[1];
                vertex[3 + axis] = sign;
                cube.insert(cube.end(), vertex, vertex + kFloatsPerCorner);
            }
            for (uint32_t at : {0u, 1u, 2u, 0u, 2u, 3u}) {
                cubeIndices.push_back(first + at);
            }
        }
    }
    corners.clear();
    indices.clear();
    corners.reserve(static_cast<size_t>(boxes) * cube.size());
    indices.reserve(static_cast<size_t>(boxes) * cubeIndices.size());
    for (int box = 0; box < boxes; ++box) {
        corners.insert(corners.end(), cube.begin(), cube.end());
        for (uint32_t index : cubeIndices) {
            indices.push_back(static_cast<uint32_t>(box * kCornersPerBox) + index);
        }
    }
}

}  // namespace

BoxBatch::~BoxBatch() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

void BoxBatch::Init(uint32_t program) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &indices_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Read texel by texel: float textures filter on no GLES 3.0 device, and a texture asking for
    // mipmaps it lacks reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "boxes"), 0);
    Grow(kFirstRows);
}

void BoxBatch::Grow(int rows) {
    rows_ = rows;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBoxesPerRow * kTexelsPerBox, rows, 0, GL_RGBA,
                 GL_FLOAT, nullptr);
    std::vector<float> corners;
    std::vector<uint32_t> indices;
    MakeCorners(rows * kBoxesPerRow, corners, indices);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                 corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kFloatsPerCorner * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kFloatsPerCorner * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void BoxBatch::Upload(const std::vector<float>& opaque, const std::vector<float>& translucent) {
    opaqueBoxes_ = static_cast<int>(opaque.size() / kFloatsPerBox);
    translucentBoxes_ = static_cast<int>(translucent.size() / kFloatsPerBox);
    // Each list starts on a row of its own, so each goes up in at most two uploads.
    translucentFirst_ = RowsFor(opaqueBoxes_) * kBoxesPerRow;
    int rows = RowsFor(opaqueBoxes_) + RowsFor(translucentBoxes_);
    if (rows > rows_) {
        Grow(std::max(rows, rows_ * 2));
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    UploadList(opaque, 0);
    UploadList(translucent, translucentFirst_);
}

void BoxBatch::UploadList(const std::vector<float>& boxes, int firstBox) const {
    const int count = static_cast<int>(boxes.size() / kFloatsPerBox);
    const int row = firstBox / kBoxesPerRow;
    const int wholeRows = count / kBoxesPerRow;
    const int rest = count % kBoxesPerRow;
    if (wholeRows > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, kBoxesPerRow * kTexelsPerBox, wholeRows, GL_RGBA,
                        GL_FLOAT, boxes.data());
    }
    if (rest > 0) {
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, row + wholeRows, rest * kTexelsPerBox, 1, GL_RGBA, GL_FLOAT,
            boxes.data() + static_cast<size_t>(wholeRows) * kBoxesPerRow * kFloatsPerBox);
    }
}

bool BoxBatch::DrawBoxes(int firstBox, int count) const {
    if (count == 0) {
        return false;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    const size_t offset = static_cast<size_t>(firstBox) * kIndicesPerBox * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, count * kIndicesPerBox, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(offset));
    return true;
}

}  // namespace hop
