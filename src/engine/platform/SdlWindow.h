#pragma once

#include <memory>
#include <string>

namespace hop {

class Input;

/// A portrait SDL2 window with a GLES 3.0 context. With no display it can run on SDL's
/// offscreen video driver, which renders without an X server.
class SdlWindow {
public:
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens a width x height window (hidden when offscreen); nullptr and a one-line error when
    /// there is no display or no GLES 3.0.
    static std::unique_ptr<SdlWindow> Open(int width, int height, bool offscreen,
                                           std::string& error);

    /// Moves this frame's pointer, touch and key events into input; false once the player
    /// asked to quit (window closed, Esc).
    bool PumpEvents(Input& input);
    /// Sleeps until the next window event (while minimised: no busy waiting).
    void WaitForEvents();
    /// Sleeps for about seconds.
    static void Sleep(double seconds);
    /// Shows the frame just drawn.
    void Present();
    /// Whether the window is minimised or hidden, when no game time should pass.
    bool IsHidden() const;
    /// Size of the drawable in pixels.
    int Width() const;
    int Height() const;
    /// Reads the drawn frame and writes it as a PNG; false with a one-line error.
    bool SavePng(const std::string& path, std::string& error) const;

private:
    SdlWindow() = default;
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace hop
