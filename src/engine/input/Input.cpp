#include "engine/input/Input.h"

namespace hop {

void Input::Poll() {
    wentDown_ = queuedDown_;
    wentUp_ = queuedUp_;
    pressOnUi_ = false;
    if (queuedDown_) {
        pressAt_ = queuedDownAt_;
        position_ = queuedDownAt_;
    }
    if (queuedUp_) {
        position_ = queuedUpAt_;
    }
    clicks_.swap(queuedClicks_);
    queuedClicks_.clear();
    queuedDown_ = false;
    // A release held back from the frame just made becomes the next frame's.
    queuedUp_ = heldUp_;
    if (heldUp_) {
        queuedUpAt_ = heldUpAt_;
    }
    heldUp_ = false;
}

void Input::QueuePointerDown(ScreenPoint point) {
    queuedDown_ = true;
    queuedDownAt_ = point;
}

void Input::QueuePointerUp(ScreenPoint point) {
    queuedUp_ = true;
    queuedUpAt_ = point;
}

void Input::DevicePointerDown(ScreenPoint point) {
    QueuePointerDown(point);
}

void Input::DevicePointerUp(ScreenPoint point) {
    if (queuedDown_) {
        heldUp_ = true;
        heldUpAt_ = point;
        return;
    }
    QueuePointerUp(point);
}

void Input::QueueButtonClick(std::string operation) {
    queuedClicks_.push_back(std::move(operation));
}

}  // namespace hop
