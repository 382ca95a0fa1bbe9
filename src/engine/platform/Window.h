#pragma once

namespace hop {

class Input;

/// The one seam between the game loop and a platform: the desktop's SDL window (on screen or
/// offscreen) and the web page's canvas each fill in these few calls, so every app runs the same
/// loop: Pump, Runtime::Frame, draw the runtime's view, Present.
class Window {
public:
    virtual ~Window() = default;

    /// Moves the pointer events that came since the last call into input, with the drawing size
    /// as its screen size; false once the player asked to quit.
    virtual bool Pump(Input& input) = 0;
    /// Width of the drawing surface in pixels.
    virtual int Width() const = 0;
    /// Height of the drawing surface in pixels.
    virtual int Height() const = 0;
    /// Shows the frame just drawn.
    virtual void Present() = 0;
    /// Whether nobody can see the window (minimised, the page hidden): no game time passes.
    virtual bool IsHidden() const = 0;
    /// Sleeps until the next window event, for a loop whose window is hidden.
    virtual void WaitForEvents() = 0;
    /// Sleeps for about seconds, for a loop running ahead of the fastest frame rate.
    virtual void Sleep(double seconds) = 0;
    /// Whether the player's system asks for less motion on screen: the renderer then keeps the
    /// view from being nudged.
    virtual bool PrefersReducedMotion() const = 0;
};

}  // namespace hop
