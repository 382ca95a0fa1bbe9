#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hop {

namespace {

// Frame times such as 1/60 s are not exact in binary: 120 of them add up to a hair over or
// under 2 s. A wait counts as over within this margin, so a 2 s wait at 60 frames a second
// ends on the 120th frame and not the 121st.
constexpr double kTimeMargin = 1e-9;
// Room for a busy battle's routines, so the lists do not grow during play.
constexpr size_t kReserved = 256;
// How much sooner than its end the heap files a wait: far more than the rounding of the game
// times involved, so no wait whose end the exact test would see is left on the heap.
constexpr double kHeapSlack = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler() {
    waiting_.reserve(kReserved);
    arrived_.reserve(kReserved);
    soonest_.reserve(kReserved);
    over_.reserve(kReserved);
    notYet_.reserve(kReserved);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

void RoutineScheduler::Start(uint64_t owner, Routine routine, double now) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    Routine::promise_type& promise = handle.promise();
    promise.scheduler = this;
    promise.owner = owner;
    ++count_;
    // A start from inside another routine's step must not shift that step's clock.
    const double outerNow = std::exchange(now_, now);
    Run(handle);
    now_ = outerNow;
}

void RoutineScheduler::ResumeDue(double now) {
    now_ = now;
    CollectOver(now);
    resuming_ = true;
    // By index: waits begun from here on go to arrived_, so waiting_ neither grows nor moves;
    // a routine ended by a resumed one is only cleared, and skipped.
    for (size_t index : over_) {
        Waiting& entry = waiting_[index];
        if (entry.handle) {
            ++ended_;
            Run(std::exchange(entry.handle, Routine::Handle{}));
        }
    }
    resuming_ = false;
    Compact();
}

bool RoutineScheduler::LaterDue(const Due& a, const Due& b) {
    return a.earliest > b.earliest;
}

bool RoutineScheduler::IsOver(const Waiting& entry, double now) {
    return now - entry.since >= entry.seconds - kTimeMargin;
}

RoutineScheduler::Waiting* RoutineScheduler::FindWaiting(uint64_t order) {
    auto found = std::lower_bound(
        waiting_.begin(), waiting_.end(), order,
        [](const Waiting& entry, uint64_t wanted) { return entry.order < wanted; });
    return found != waiting_.end() && found->order == order ? &*found : nullptr;
}

void RoutineScheduler::CollectOver(double now) {
    over_.clear();
    notYet_.clear();
    while (!soonest_.empty() && soonest_.front().earliest <= now) {
        std::pop_heap(soonest_.begin(), soonest_.end(), LaterDue);
        Due due = soonest_.back();
        soonest_.pop_back();
        const Waiting* entry = FindWaiting(due.order);
        if (!entry || !entry->handle) {
            continue;  // resumed or ended since
        }
        if (IsOver(*entry, now)) {
            over_.push_back(static_cast<size_t>(entry - waiting_.data()));
        } else {
            notYet_.push_back(due);
        }
    }
    for (const Due& due : notYet_) {
        soonest_.push_back(due);
        std::push_heap(soonest_.begin(), soonest_.end(), LaterDue);
    }
    // The order they began waiting in, as a walk of the whole list would meet them.
    std::sort(over_.begin(), over_.end());
}

void RoutineScheduler::StopOwner(uint64_t owner) {
    Stop(false, owner);
}

void RoutineScheduler::StopAll() {
    Stop(true, 0);
}

size_t RoutineScheduler::Count() const {
    return count_;
}

void RoutineScheduler::Park(Routine::Handle handle, double seconds) {
    const Routine::promise_type& promise = handle.promise();
    if (promise.stopped) {
        return;  // ended during this step: Run frees it as soon as it has suspended
    }
    Waiting entry{handle, promise.owner, now_, seconds, nextOrder_++};
    (resuming_ ? arrived_ : waiting_).push_back(entry);
    // A wait that never ends (NaN) is never filed, and stays until its routine is ended.
    double earliest = entry.since + (entry.seconds - kTimeMargin) - kHeapSlack;
    if (!std::isnan(earliest)) {
        soonest_.push_back({earliest, entry.order});
        std::push_heap(soonest_.begin(), soonest_.end(), LaterDue);
    }
}

void RoutineScheduler::Run(Routine::Handle handle) {
    Routine::promise_type& promise = handle.promise();
    promise.outer = running_;
    running_ = &promise;
    handle.resume();
    running_ = promise.outer;
    if (promise.stopped) {
        handle.destroy();  // Stop has already taken it off the count
    } else if (handle.done()) {
        --count_;
        handle.destroy();
    }
}

void RoutineScheduler::Stop(bool everyOwner, uint64_t owner) {
    // A step that is running (this call may come from inside it, or from a routine it started)
    // cannot be torn down under its own feet: mark it, and Run frees it once it suspends.
    for (Routine::promise_type* promise = running_; promise; promise = promise->outer) {
        if (!promise->stopped && (everyOwner || promise->owner == owner)) {
            promise->stopped = true;
            --count_;
        }
    }
    ended_ += EndWaiting(waiting_, everyOwner, owner);
    EndWaiting(arrived_, everyOwner, owner);
    if (!resuming_) {
        Compact();
    }
}

size_t RoutineScheduler::EndWaiting(std::vector<Waiting>& list, bool everyOwner, uint64_t owner) {
    size_t ended = 0;
    for (Waiting& entry : list) {
        if (entry.handle && (everyOwner || entry.owner == owner)) {
            std::exchange(entry.handle, Routine::Handle{}).destroy();
            --count_;
            ++ended;
        }
    }
    return ended;
}

void RoutineScheduler::Compact() {
    // Ended entries are skipped where they stand until they make half the list: erasing them
    // every frame would move every waiting entry each time.
    if (ended_ * 2 >= waiting_.size()) {
        const auto ended = [](const Waiting& entry) { return !entry.handle; };
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), ended), waiting_.end());
        ended_ = 0;
    }
    for (const Waiting& entry : arrived_) {
        if (entry.handle) {
            waiting_.push_back(entry);
        }
    }
    arrived_.clear();
}

}  // namespace hop
