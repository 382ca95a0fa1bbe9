#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace hop {

/// The desktop's window: a portrait SDL2 window with a GLES 3.0 context, its mouse, touch and
/// key events as the game's pointer. With no display it can run on SDL's offscreen video
/// driver, which renders without an X server (the shot, the tests).
class SdlWindow final : public Window {
public:
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens a width x height window (hidden when offscreen); nullptr and a one-line error when
    /// there is no display or no GLES 3.0.
    static std::unique_ptr<SdlWindow> Open(int width, int height, bool offscreen,
                                           std::string& error);

    /// Moves the pointer, touch and key events into input (Space is a press at the centre);
    /// false once the player asked to quit (window closed, Esc).
    bool Pump(Input& input) override;
    /// Width of the drawable in pixels.
    int Width() const override;
    /// Height of the drawable in pixels.
    int Height() const override;
    /// Swaps the frame just drawn onto the screen.
    void Present() override;
    /// Whether the window is minimised or hidden (never offscreen).
    bool IsHidden() const override;
    /// Sleeps until the next window event (while minimised: no busy waiting).
    void WaitForEvents() override;
    /// Sleeps for about seconds.
    void Sleep(double seconds) override;
    /// Whether HOPSTACK_REDUCED_MOTION=1 was set when the window opened (a desktop has no
    /// setting a game can read).
    bool PrefersReducedMotion() const override { return reducedMotion_; }
    /// Reads the drawn frame and writes it as a PNG; false with a one-line error.
    bool SavePng(const std::string& path, std::string& error) const;

private:
    SdlWindow() = default;
    // Opens the window and its context with the GL attributes set; false with error.
    bool MakeContext(int width, int height, std::string& error);
    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool reducedMotion_ = false;
};

}  // namespace hop
