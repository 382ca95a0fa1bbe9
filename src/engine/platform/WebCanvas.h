#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hop {

class Input;

/// The game's canvas on the web page: a WebGL 2 context, a drawing buffer sized by the device
/// pixel ratio, and the page's touch and mouse events as the game's pointer. One touch is one
/// tap: the press lands on touch start, and the browser's imitation mouse events that would
/// follow are cancelled.
class WebCanvas {
public:
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Creates a WebGL 2 context on the canvas the CSS selector names and sends its pointer
    /// events to input; nullptr and a one-line error when the browser has no WebGL 2.
    static std::unique_ptr<WebCanvas> Open(const char* selector, Input& input, std::string& error);

    /// Called on each touch end, mouse button release and key press: the moments a browser
    /// lets a page start its sound.
    std::function<void()> onUserGesture;
    /// Called with true when the page is hidden (another tab, the screen off) and false when it
    /// shows again.
    std::function<void(bool hidden)> onVisibilityChange;

    /// Matches the drawing buffer to the canvas's size on the page times the device pixel
    /// ratio, capped; called before each frame.
    void FitToPage();
    /// Whether the page is hidden.
    bool IsHidden() const { return hidden_; }
    /// Size of the drawing buffer in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Capped so a 3x phone screen draws no more than four pixels per CSS pixel.
    static constexpr double kMaxPixelRatio = 2.0;

private:
    WebCanvas() = default;
    void RegisterCallbacks();
    bool OnTouch(int eventType, const void* touchEvent);
    bool OnMouse(int eventType, const void* mouseEvent);
    float ToBufferX(double cssX) const;
    float ToBufferY(double cssY) const;

    std::string selector_;
    Input* input_ = nullptr;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
    bool hidden_ = false;
    /// The touch that is being the pointer, -1 when no finger is down.
    int activeTouch_ = -1;

    friend struct WebCanvasCallbacks;
};

}  // namespace hop
