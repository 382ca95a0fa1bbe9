#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace hop {

/// The web page's window: the game's canvas with a WebGL 2 context, a drawing buffer sized by
/// the device pixel ratio and the render scale, and the page's touch and mouse events as the
/// game's pointer. One touch is one tap: the press lands on touch start, and the browser's
/// imitation mouse events that would follow are cancelled. A lost context is kept for the
/// browser to restore. When the page shows again after being hidden, the page's "tap to
/// continue" overlay covers the canvas until tapped; that tap never reaches the game.
class WebCanvas final : public Window {
public:
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Creates a WebGL 2 context on the canvas the CSS selector names and listens to its pointer
    /// events; nullptr and a one-line error when the browser has no WebGL 2.
    static std::unique_ptr<WebCanvas> Open(const char* selector, std::string& error);

    /// Called on each touch end, mouse button release and key press: the moments a browser
    /// lets a page start its sound.
    std::function<void()> onUserGesture;
    /// Called with true when the page is hidden (another tab, the screen off) and false when it
    /// shows again.
    std::function<void(bool hidden)> onVisibilityChange;
    /// Called when the browser takes the WebGL context away (every GL resource is gone; draw
    /// nothing) and when it gives it back (make them again).
    std::function<void()> onContextLost;
    std::function<void()> onContextRestored;

    /// Fits the drawing buffer to the page, then moves the pointer events the page sent since
    /// the last call into input; always true (a page is closed, not quit).
    bool Pump(Input& input) override;
    /// Width of the drawing buffer in pixels.
    int Width() const override { return width_; }
    /// Height of the drawing buffer in pixels.
    int Height() const override { return height_; }
    /// Nothing to do: the browser shows the frame when the animation frame's callback returns.
    void Present() override {}
    /// Whether the page is hidden.
    bool IsHidden() const override { return hidden_; }
    /// Whether the WebGL context is lost and not yet given back.
    bool IsContextLost() const { return contextLost_; }
    /// Whether the "tap to continue" overlay is waiting for its tap.
    bool IsWaitingToContinue() const { return waitingToContinue_; }
    /// Draws scale of the device pixels the page would take (at most kMaxPixelRatio a CSS
    /// pixel), from the next Pump on; the page stretches the buffer over the same area.
    void SetRenderScale(double scale) { renderScale_ = scale; }
    /// Nothing to do: the browser calls the loop again when there is something to draw.
    void WaitForEvents() override {}
    /// Nothing to do: the browser paces the loop by the display's frames.
    void Sleep(double) override {}

    /// Whether the browser draws WebGL in software (the page found it out when it made the
    /// context, and made that one without multisampling).
    bool DrawsInSoftware() const;
    /// Whether the browser's prefers-reduced-motion matched at the last Pump.
    bool PrefersReducedMotion() const override { return reducedMotion_; }

    /// Capped so a 3x phone screen draws no more than four pixels per CSS pixel.
    static constexpr double kMaxPixelRatio = 2.0;

private:
    WebCanvas() = default;
    /// A press or release the page sent, waiting for the next Pump.
    struct PointerEvent {
        bool down = false;
        ScreenPoint at;
    };

    void FitToPage();
    void RegisterCallbacks();
    void ShowContinueOverlay(bool shown);
    void Continue();
    void ContinueByGesture();
    bool OnTouch(int eventType, const void* touchEvent);
    bool OnMouse(int eventType, const void* mouseEvent);
    float ToBufferX(double cssX) const;
    float ToBufferY(double cssY) const;

    std::string selector_;
    std::vector<PointerEvent> pending_;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
    double renderScale_ = 1.0;
    bool hidden_ = false;
    bool reducedMotion_ = false;
    bool contextLost_ = false;
    bool hasContinueOverlay_ = false;
    bool waitingToContinue_ = false;
    /// The touch that is being the pointer, -1 when no finger is down.
    int activeTouch_ = -1;

    friend struct WebCanvasCallbacks;
};

}  // namespace hop
