#pragma once

#include <string>
#include <vector>

namespace hop {

/// A point on the screen in pixels, origin at the top left.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

/// The primary pointer and on-screen button clicks of the current frame. The platform or a
/// script queues what happened; Poll at the start of a frame makes it this frame's state.
class Input {
public:
    /// Makes the queued events this frame's state and clears the queue.
    void Poll();

    /// Whether the primary pointer (mouse button or touch) went down this frame.
    bool PointerWentDown() const { return wentDown_; }
    /// Whether the primary pointer went up this frame.
    bool PointerWentUp() const { return wentUp_; }
    /// Where the pointer last went down or up.
    ScreenPoint PointerPosition() const { return position_; }
    /// Operations whose on-screen buttons were released on this frame, in order.
    const std::vector<std::string>& ButtonClicks() const { return clicks_; }

    /// Queues a pointer press at point for the next frame.
    void QueuePointerDown(ScreenPoint point);
    /// Queues a pointer release at point for the next frame.
    void QueuePointerUp(ScreenPoint point);
    /// Queues a click of the active button bound to operation for the next frame.
    void QueueButtonClick(std::string operation);

    /// Whether a pointer press waits in the queue for the next frame, and where.
    bool QueuedPointerDown() const { return queuedDown_; }
    ScreenPoint QueuedDownAt() const { return queuedDownAt_; }
    /// Whether a pointer release waits in the queue for the next frame, and where.
    bool QueuedPointerUp() const { return queuedUp_; }
    ScreenPoint QueuedUpAt() const { return queuedUpAt_; }

    /// Size of the screen in pixels, for the centre of a scripted press.
    ScreenPoint ScreenSize() const { return screenSize_; }
    void SetScreenSize(ScreenPoint size) { screenSize_ = size; }

private:
    bool queuedDown_ = false;
    bool queuedUp_ = false;
    ScreenPoint queuedDownAt_;
    ScreenPoint queuedUpAt_;
    std::vector<std::string> queuedClicks_;

    bool wentDown_ = false;
    bool wentUp_ = false;
    ScreenPoint position_;
    std::vector<std::string> clicks_;
    ScreenPoint screenSize_{540.0f, 960.0f};
};

}  // namespace hop
