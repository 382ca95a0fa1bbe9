#pragma once

#include <cstdint>
#include <vector>

namespace hop {

/// A frame's boxes drawn with one plain draw call a list. Each box's model matrix, colour and
/// look sit in a float texture that the box shader reads by the vertex's number, and static
/// buffers hold a cube's corners for every box there is room for. Instancing would draw the same
/// boxes, but a software GPU (what a phone's browser falls back to when its GPU is blocked) runs
/// every instance as a draw of its own, which made a battle's 760 boxes cost more than twice as
/// much as one draw of all their triangles. Needs a current GL context.
class BoxBatch {
public:
    /// Floats of one box in the lists handed over: 16 of model matrix (columns), 4 of colour,
    /// role, layer and two unused.
    static constexpr int kFloatsPerBox = 24;

    BoxBatch() = default;
    ~BoxBatch();
    BoxBatch(const BoxBatch&) = delete;
    BoxBatch& operator=(const BoxBatch&) = delete;

    /// Makes the buffers and the texture, and points program's "boxes" sampler at the texture.
    void Init(uint32_t program);
    /// Hands this frame's two lists of boxes to the GPU, making room first when they do not fit.
    void Upload(const std::vector<float>& opaque, const std::vector<float>& translucent);
    /// Draws the opaque or the translucent list last uploaded, with the box program in use;
    /// false when it is empty (no draw call made).
    bool DrawOpaque() const { return DrawBoxes(0, opaqueBoxes_); }
    bool DrawTranslucent() const { return DrawBoxes(translucentFirst_, translucentBoxes_); }

private:
    void Grow(int rows);
    void UploadList(const std::vector<float>& boxes, int firstBox) const;
    bool DrawBoxes(int firstBox, int count) const;

    uint32_t vao_ = 0;
    uint32_t corners_ = 0;
    uint32_t indices_ = 0;
    uint32_t texture_ = 0;
    int rows_ = 0;
    int opaqueBoxes_ = 0;
    int translucentFirst_ = 0;
    int translucentBoxes_ = 0;
};

}  // namespace hop
