#include "engine/platform/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

// clang-format off
EM_JS(int, HopPageHasContinueOverlay, (), {
    return document.getElementById('continue') ? 1 : 0;
});

// The page's "tap to continue" overlay, on a page that has one.
EM_JS(void, HopShowContinueOverlay, (int shown), {
    document.getElementById('continue').hidden = !shown;
});

// clang-format on

namespace hop {

namespace {

/// Where the browser has it, shaders compile on the driver's threads while the game goes on
/// until it asks how they went. A restored context has it anew.
void EnableExtensions(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
}

constexpr const char* kContinueOverlay = "#continue";

}  // namespace

EM_JS(int, HopDrawsInSoftware, (), { return globalThis.hopDrawsInSoftware ? 1 : 0; });

// The media query is made once and asked each frame: the player may change the setting while the
// page is open.
EM_JS(int, HopPrefersReducedMotion, (), {
    if (!globalThis.matchMedia) {
        return 0;
    }
    if (!globalThis.hopReducedMotionQuery) {
        globalThis.hopReducedMotionQuery = matchMedia('(prefers-reduced-motion: reduce)');
    }
    return globalThis.hopReducedMotionQuery.matches ? 1 : 0;
});

/// The html5 callbacks, which reach the canvas's private event handling.
struct WebCanvasCallbacks {
    static EM_BOOL Touch(int eventType, const EmscriptenTouchEvent* event, void* canvas) {
        return static_cast<WebCanvas*>(canvas)->OnTouch(eventType, event);
    }
    static EM_BOOL Mouse(int eventType, const EmscriptenMouseEvent* event, void* canvas) {
        return static_cast<WebCanvas*>(canvas)->OnMouse(eventType, event);
    }
    static EM_BOOL Key(int, const EmscriptenKeyboardEvent*, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        canvas->Continue();
        if (canvas->onUserGesture) {
            canvas->onUserGesture();
        }
        // Keys keep their browser meaning (reload, devtools).
        return EM_FALSE;
    }
    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        bool shownAgain = canvas->hidden_ && !event->hidden;
        canvas->hidden_ = event->hidden;
        if (shownAgain) {
            // Whatever the player was doing stopped when the page went: they pick it up again
            // when ready, with a tap that is not part of the game.
            canvas->ShowContinueOverlay(true);
        }
        if (canvas->onVisibilityChange) {
            canvas->onVisibilityChange(canvas->hidden_);
        }
        return EM_FALSE;
    }
    // The overlay's touches are all cancelled, so no imitated mouse press follows its tap onto
    // the canvas beneath.
    static EM_BOOL ContinueTouch(int eventType, const EmscriptenTouchEvent*, void* data) {
        if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) {
            static_cast<WebCanvas*>(data)->ContinueByGesture();
        }
        return eventType != EMSCRIPTEN_EVENT_TOUCHCANCEL;
    }
    static EM_BOOL ContinueMouse(int eventType, const EmscriptenMouseEvent*, void* data) {
        if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) {
            static_cast<WebCanvas*>(data)->ContinueByGesture();
        }
        return EM_TRUE;
    }
    // Cancelling the loss is what lets the browser give the context back.
    static EM_BOOL ContextLost(int, const void*, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        canvas->contextLost_ = true;
        if (canvas->onContextLost) {
            canvas->onContextLost();
        }
        return EM_TRUE;
    }
    static EM_BOOL ContextRestored(int, const void*, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        canvas->contextLost_ = false;
        emscripten_webgl_make_context_current(canvas->context_);
        EnableExtensions(canvas->context_);
        if (canvas->onContextRestored) {
            canvas->onContextRestored();
        }
        return EM_TRUE;
    }
};

WebCanvas::~WebCanvas() {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(target, nullptr, EM_FALSE, nullptr);
    if (hasContinueOverlay_) {
        emscripten_set_touchstart_callback(kContinueOverlay, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchend_callback(kContinueOverlay, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchcancel_callback(kContinueOverlay, nullptr, EM_FALSE, nullptr);
        emscripten_set_mousedown_callback(kContinueOverlay, nullptr, EM_FALSE, nullptr);
        emscripten_set_mouseup_callback(kContinueOverlay, nullptr, EM_FALSE, nullptr);
    }
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

std::unique_ptr<WebCanvas> WebCanvas::Open(const char* selector, std::string& error) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    // Sized before the context is made, so its drawing buffer is allocated once, at its size.
    canvas->FitToPage();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The browser's own multisampling is the cheapest there is (tiled GPUs resolve on chip);
    // where it gives none, the renderer multisamples into a framebuffer of its own.
    attributes.antialias = EM_TRUE;
    // Turning on every extension the browser has takes tens of milliseconds on a slow phone
    // before the first frame; the renderer needs none but the one below.
    attributes.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    EnableExtensions(context);
    // Far more presses and releases than a finger makes between two animation frames.
    canvas->pending_.reserve(16);
    canvas->context_ = context;
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        canvas->hidden_ = visibility.hidden;
    }
    canvas->RegisterCallbacks();
    return canvas;
}

void WebCanvas::RegisterCallbacks() {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_FALSE, WebCanvasCallbacks::Touch);
    emscripten_set_touchend_callback(target, this, EM_FALSE, WebCanvasCallbacks::Touch);
    emscripten_set_touchmove_callback(target, this, EM_FALSE, WebCanvasCallbacks::Touch);
    emscripten_set_touchcancel_callback(target, this, EM_FALSE, WebCanvasCallbacks::Touch);
    emscripten_set_mousedown_callback(target, this, EM_FALSE, WebCanvasCallbacks::Mouse);
    emscripten_set_mouseup_callback(target, this, EM_FALSE, WebCanvasCallbacks::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                    WebCanvasCallbacks::Key);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, WebCanvasCallbacks::Visibility);
    emscripten_set_webglcontextlost_callback(target, this, EM_FALSE,
                                             WebCanvasCallbacks::ContextLost);
    emscripten_set_webglcontextrestored_callback(target, this, EM_FALSE,
                                                 WebCanvasCallbacks::ContextRestored);
    // A page without the overlay (a test page, an embedding) goes on at once when shown again.
    hasContinueOverlay_ = HopPageHasContinueOverlay() != 0;
    if (!hasContinueOverlay_) {
        return;
    }
    emscripten_set_touchstart_callback(kContinueOverlay, this, EM_FALSE,
                                       WebCanvasCallbacks::ContinueTouch);
    emscripten_set_touchend_callback(kContinueOverlay, this, EM_FALSE,
                                     WebCanvasCallbacks::ContinueTouch);
    emscripten_set_touchcancel_callback(kContinueOverlay, this, EM_FALSE,
                                        WebCanvasCallbacks::ContinueTouch);
    emscripten_set_mousedown_callback(kContinueOverlay, this, EM_FALSE,
                                      WebCanvasCallbacks::ContinueMouse);
    emscripten_set_mouseup_callback(kContinueOverlay, this, EM_FALSE,
                                    WebCanvasCallbacks::ContinueMouse);
}

void WebCanvas::ShowContinueOverlay(bool shown) {
    if (!hasContinueOverlay_) {
        return;
    }
    HopShowContinueOverlay(shown ? 1 : 0);
    waitingToContinue_ = shown;
}

void WebCanvas::Continue() {
    if (!waitingToContinue_) {
        return;
    }
    ShowContinueOverlay(false);
    // Nothing the page saw while it waited is meant for the game.
    pending_.clear();
    activeTouch_ = -1;
}

void WebCanvas::ContinueByGesture() {
    Continue();
    if (onUserGesture) {
        onUserGesture();
    }
}

void WebCanvas::FitToPage() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio) * renderScale_;
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
        width_ = width;
        height_ = height;
    }
}

bool WebCanvas::DrawsInSoftware() const {
    return HopDrawsInSoftware() != 0;
}

bool WebCanvas::Pump(Input& input) {
    FitToPage();
    reducedMotion_ = HopPrefersReducedMotion() != 0;
    input.SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    if (waitingToContinue_) {
        pending_.clear();
    }
    for (const PointerEvent& event : pending_) {
        if (event.down) {
            input.DevicePointerDown(event.at);
        } else {
            input.DevicePointerUp(event.at);
        }
    }
    pending_.clear();
    return true;
}

float WebCanvas::ToBufferX(double cssX) const {
    return cssWidth_ > 0.0 ? static_cast<float>(cssX * width_ / cssWidth_) : 0.0f;
}

float WebCanvas::ToBufferY(double cssY) const {
    return cssHeight_ > 0.0 ? static_cast<float>(cssY * height_ / cssHeight_) : 0.0f;
}

bool WebCanvas::OnTouch(int eventType, const void* touchEvent) {
    const auto& event = *static_cast<const EmscriptenTouchEvent*>(touchEvent);
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        if (!touch.isChanged) {
            continue;
        }
        float x = ToBufferX(static_cast<double>(touch.targetX));
        float y = ToBufferY(static_cast<double>(touch.targetY));
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART && activeTouch_ < 0) {
            // The first finger down is the pointer until it lifts; others are ignored.
            activeTouch_ = touch.identifier;
            pending_.push_back({true, {x, y}});
        } else if (eventType == EMSCRIPTEN_EVENT_TOUCHEND && touch.identifier == activeTouch_) {
            activeTouch_ = -1;
            pending_.push_back({false, {x, y}});
        } else if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL && touch.identifier == activeTouch_) {
            // The browser took the touch away: no release, so no button is clicked.
            activeTouch_ = -1;
        }
    }
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND && onUserGesture) {
        onUserGesture();
    }
    // Cancelling the touch events keeps the page from scrolling or zooming and stops the
    // browser from sending a second, imitated mouse press for the same finger. A cancel cannot
    // be cancelled.
    return eventType != EMSCRIPTEN_EVENT_TOUCHCANCEL;
}

bool WebCanvas::OnMouse(int eventType, const void* mouseEvent) {
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(mouseEvent);
    if (event.button != 0) {
        return EM_FALSE;
    }
    float x = ToBufferX(static_cast<double>(event.targetX));
    float y = ToBufferY(static_cast<double>(event.targetY));
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        pending_.push_back({true, {x, y}});
    } else {
        pending_.push_back({false, {x, y}});
        if (onUserGesture) {
            onUserGesture();
        }
    }
    return EM_TRUE;
}

}  // namespace hop
