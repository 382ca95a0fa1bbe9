/*
 * Draws a frame into multisampled renderbuffers and resolves it into the window's framebuffer.
 * Begin settles the sample count on first use, builds the buffers when the size differs, and binds
 * them; End blits and binds the window again. End belongs only after a Begin that returned true.
 * samples_ steers it all: -1 is undecided, and 0 turns the target off for the rest of the object's
 * life.
 */
#include "engine/render/MsaaTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace hop {

namespace {

/// Four samples smooth the edges of boxes well; more cost the software rasteriser dearly.
constexpr int kWantedSamples = 4;

}  // namespace

MsaaTarget::~MsaaTarget() {
    Release();
}

// GL ignores the name 0 when deleting, so this may run before anything is made or twice in a row.
// Zeroing the size makes the next Begin build again. The GL context must still be current, also in
// the destructor.
void MsaaTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void MsaaTarget::ChooseSamples() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A window with samples of its own needs no target; otherwise the driver's limit caps the
    // wanted count, so a limit of 2 gives 2.
    samples_ = windowSamples > 0 ? 0 : std::min<int>(kWantedSamples, most);
}

bool MsaaTarget::Make(int width, int height) {
    Release();
    // The resolve needs the window's colour format: with no alpha there, none here either.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    GLenum format = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Binding 0 before releasing leaves the window's framebuffer as the one drawn into when the
    // caller gets false.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    // New buffers have their first resolve checked again.
    resolveChecked_ = false;
    return true;
}

void MsaaTarget::SetWanted(bool wanted) {
    wanted_ = wanted;
    if (!wanted) {
        Release();
    }
}

bool MsaaTarget::Begin(int width, int height) {
    if (!wanted_) {
        return false;
    }
    if (samples_ < 0) {
        ChooseSamples();
    }
    if (samples_ == 0 || width <= 0 || height <= 0) {
        return false;
    }
    if ((width != width_ || height != height_) && !Make(width, height)) {
        // A failed build is not retried every frame: samples_ at 0 makes later calls return early.
        samples_ = 0;
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void MsaaTarget::End() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, as a multisample resolve requires. Only colour is
    // copied; the depth buffer serves the drawing alone.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A driver that cannot resolve into the window's format says so once: draw plainly then.
    if (!resolveChecked_) {
        resolveChecked_ = true;
        if (glGetError() != GL_NO_ERROR) {
            Release();
            samples_ = 0;
        }
    }
}

}  // namespace hop
