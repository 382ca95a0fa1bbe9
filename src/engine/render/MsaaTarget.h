#pragma once

#include <cstdint>

namespace hop {

/// A multisampled framebuffer drawn into in place of the window's own when the window has no
/// samples of its own (SDL's offscreen driver, a context made without them), resolved into the
/// window's at the end of the frame. Made again only when the size changes.
class MsaaTarget {
public:
    MsaaTarget() = default;
    ~MsaaTarget();
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    /// Binds the target for a width x height frame; false (the window's framebuffer stays
    /// bound) when the window is multisampled already or the driver offers no samples.
    bool Begin(int width, int height);
    /// Resolves the frame into the window's framebuffer and binds that again.
    void End();
    /// Whether to multisample at all (on unless told otherwise); off lets the buffers go.
    void SetWanted(bool wanted);
    /// Samples per pixel of the target; 0 when it is not used.
    int Samples() const { return samples_ > 0 ? samples_ : 0; }

private:
    void ChooseSamples();
    bool Make(int width, int height);
    void Release();

    uint32_t framebuffer_ = 0;
    uint32_t color_ = 0;
    uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool wanted_ = true;
    // -1 until the window's framebuffer has been looked at.
    int samples_ = -1;
    bool resolveChecked_ = false;
};

}  // namespace hop
