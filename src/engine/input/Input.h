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
/// A press and release from a device in one frame become two frames (the press alone, then the
/// release); queued input (scripts, the bot) lands exactly in the frame it was queued for.
/// A press that lands on an active on-screen button, or on a screen's backdrop that catches
/// presses, is claimed by the button dispatch and is no tap, from whatever source it came.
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
    /// Where this frame's press went down (the release may be elsewhere in the same frame).
    ScreenPoint PressPosition() const { return pressAt_; }
    /// Whether this frame's press landed on the on-screen layer (a button or a backdrop).
    bool PressOnUi() const { return pressOnUi_; }
    /// Whether the pointer went down this frame anywhere the on-screen layer leaves to the
    /// game: a tap.
    bool TapWentDown() const { return wentDown_ && !pressOnUi_; }
    /// Claims this frame's press for the on-screen element under it, so that it is no tap.
    void ClaimPress() { pressOnUi_ = wentDown_; }
    /// Operations whose on-screen buttons were released on this frame, in order.
    const std::vector<std::string>& ButtonClicks() const { return clicks_; }

    /// Queues a pointer press at point for the next frame.
    void QueuePointerDown(ScreenPoint point);
    /// Queues a pointer release at point for the next frame (with a press queued too, the two
    /// make a tap in that one frame).
    void QueuePointerUp(ScreenPoint point);
    /// A window's pointer (mouse button, touch) went down at point.
    void DevicePointerDown(ScreenPoint point);
    /// A window's pointer went up at point; after a press still waiting for its frame, the
    /// release waits for the frame after.
    void DevicePointerUp(ScreenPoint point);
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
    /// A device release held back for the frame after its press, and where it happened.
    bool heldUp_ = false;
    ScreenPoint heldUpAt_;

    bool wentDown_ = false;
    bool wentUp_ = false;
    bool pressOnUi_ = false;
    ScreenPoint pressAt_;
    ScreenPoint position_;
    std::vector<std::string> clicks_;
    ScreenPoint screenSize_{540.0f, 960.0f};
};

}  // namespace hop
