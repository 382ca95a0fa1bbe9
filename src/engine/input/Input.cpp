#include "engine/input/Input.h"

namespace hop {

void Input::Poll() {
    wentDown_ = queuedDown_;
    wentUp_ = queuedUp_;
    if (queuedDown_) {
        position_ = queuedDownAt_;
    }
    if (queuedUp_) {
        position_ = queuedUpAt_;
    }
    clicks_.swap(queuedClicks_);
    queuedClicks_.clear();
    queuedDown_ = false;
    queuedUp_ = false;
}

void Input::QueuePointerDown(ScreenPoint point) {
    queuedDown_ = true;
    queuedDownAt_ = point;
}

void Input::QueuePointerUp(ScreenPoint point) {
    queuedUp_ = true;
    queuedUpAt_ = point;
}

void Input::QueueButtonClick(std::string operation) {
    queuedClicks_.push_back(std::move(operation));
}

}  // namespace hop
