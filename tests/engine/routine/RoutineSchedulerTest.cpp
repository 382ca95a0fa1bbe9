/*
 * Checks when the scheduler runs, resumes and destroys coroutine routines. Start takes an owner
 * number, a routine and the current time, and runs the routine up to its first wait; ResumeDue
 * then continues those whose wait is over at the time it is given. The small routines at the top
 * write to a log, so the order of its entries shows the order of the steps, while DestroyProbe
 * counts the frames that are destroyed. Several routines call back into the scheduler from inside
 * their own step, where starting and stopping are hardest to get right.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/routine/RoutineScheduler.h"

namespace hop {
namespace {

using Log = std::vector<std::string>;

// Counts its destruction once, wherever it was moved to: shows a frame was really destroyed.
struct DestroyProbe {
    int* destroyed;
    explicit DestroyProbe(int* counter) : destroyed(counter) {}
    // A coroutine moves its by-value parameters into its frame. The source is left null by the
    // move, so only the probe that ends up in the frame counts.
    DestroyProbe(DestroyProbe&& other) noexcept
        : destroyed(std::exchange(other.destroyed, nullptr)) {}
    // Assigning over a live probe would lose the count it still owes.
    DestroyProbe& operator=(DestroyProbe&&) = delete;
    ~DestroyProbe() {
        if (destroyed) {
            ++*destroyed;
        }
    }
};

// The name is taken by value so that the frame keeps its own copy across the wait. The log is only
// pointed to and must outlive the routine.
Routine Steps(Log* log, std::string name, double seconds) {
    log->push_back(name + " first");
    co_await Wait(seconds);
    log->push_back(name + " second");
}

Routine WaitsTwice(Log* log, std::string name, double first, double second) {
    co_await Wait(first);
    log->push_back(name + " after first");
    co_await Wait(second);
    log->push_back(name + " after second");
}

// The probe is never read: it sits in the frame as a parameter and is destroyed with it.
Routine Probed([[maybe_unused]] DestroyProbe probe, Log* log, std::string name) {
    co_await Wait(1.0);
    log->push_back(name);
}

Routine Inner(Log* log) {
    log->push_back("inner 1");
    // A wait of zero still suspends, and the routine goes on at the next ResumeDue.
    co_await Wait(0.0);
    log->push_back("inner 2");
}

Routine StartsInner(RoutineScheduler* scheduler, Log* log) {
    log->push_back("outer 1");
    co_await Wait(1.0);
    log->push_back("outer 2");
    // The nested start happens while the scheduler is resuming this routine. The 1.0 matches the
    // time that the test passes to ResumeDue.
    scheduler->Start(7, Inner(log), 1.0);
    log->push_back("outer 3");
    co_await Wait(0.0);
    log->push_back("outer 4");
}

// Stops owner in the middle of its own step, then carries on until it suspends.
Routine StopsOwner([[maybe_unused]] DestroyProbe probe, RoutineScheduler* scheduler, Log* log,
                   uint64_t owner) {
    // A running frame cannot be destroyed under its own feet, so the step goes on to the next wait
    // and the frame ends there.
    scheduler->StopOwner(owner);
    log->push_back("rest of the step");
    co_await Wait(0.0);
    log->push_back("resumed after stop");
}

Routine StartsStopper([[maybe_unused]] DestroyProbe probe, RoutineScheduler* scheduler, Log* log,
                      uint64_t owner) {
    // The nested routine belongs to owner 2 and carries a null probe, so only the destruction of
    // the outer frame is counted.
    scheduler->Start(2, StopsOwner(DestroyProbe(nullptr), scheduler, log, owner), 0.0);
    log->push_back("outer after inner stopped it");
    co_await Wait(0.0);
    log->push_back("outer resumed after stop");
}

Routine StopsOtherAfterWait(RoutineScheduler* scheduler, Log* log, uint64_t other) {
    co_await Wait(1.0);
    scheduler->StopOwner(other);
    log->push_back("stopper");
}

Routine StopsEverything(RoutineScheduler* scheduler, Log* log) {
    co_await Wait(1.0);
    scheduler->StopAll();
    co_await Wait(0.0);
    log->push_back("resumed after stop all");
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    RoutineScheduler scheduler;
    Log log;
    int destroyed = 0;
};

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStartAndTheRestOnceTheWaitEnds) {
    // Making the routine runs none of its body; the first step waits for Start.
    Routine routine = Steps(&log, "a", 1.0);
    EXPECT_TRUE(log.empty());

    scheduler.Start(1, std::move(routine), 0.0);
    EXPECT_EQ(log, Log({"a first"}));
    EXPECT_EQ(scheduler.Count(), 1u);

    scheduler.ResumeDue(0.999);
    EXPECT_EQ(log, Log({"a first"}));
    // A hair before the end: looked at, not over, and still found when it is.
    scheduler.ResumeDue(1.0 - 5e-7);
    EXPECT_EQ(log, Log({"a first"}));
    scheduler.ResumeDue(1.0);
    EXPECT_EQ(log, Log({"a first", "a second"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, TwoSecondWaitAtSixtyFramesEndsOnExactlyThe120thFrame) {
    // Frame 0: 120 steps of 1/60 sum to just under 2; frame 369: just over.
    for (int startFrame : {0, 369, 1500}) {
        SCOPED_TRACE(startFrame);
        // A scheduler and log of its own for each start frame, so no routine or entry carries
        // over.
        RoutineScheduler frames;
        Log steps;
        double time = 0.0;
        for (int frame = 0; frame < startFrame; ++frame) {
            // Added up frame by frame rather than multiplied, so the time carries the rounding
            // error that a running clock gathers.
            time += 1.0 / 60.0;
        }
        frames.Start(1, Steps(&steps, "a", 2.0), time);
        int framesWaited = 0;
        // The limit of 200 ends the loop even if the wait never does.
        while (steps.size() < 2 && framesWaited < 200) {
            time += 1.0 / 60.0;
            ++framesWaited;
            frames.ResumeDue(time);
        }
        EXPECT_EQ(framesWaited, 120);
    }
}

TEST_F(RoutineSchedulerTest, ResumesInTheOrderWaitsBeganNotTheOrderTheyEnd) {
    // At 5.0 all three are due. Their waits began at 0 (long), 1.0 (again) and 2.5 (short) but
    // ended at 5.0, 1.0 and 4.5, so resuming by end time would give a different order.
    scheduler.Start(1, WaitsTwice(&log, "again", 1.0, 0.0), 0.0);
    scheduler.Start(1, WaitsTwice(&log, "long", 5.0, 0.0), 0.0);
    scheduler.ResumeDue(1.0);  // "again" begins its second wait here, after "long" began
    ASSERT_EQ(log, Log({"again after first"}));
    scheduler.Start(1, WaitsTwice(&log, "short", 2.0, 0.0), 2.5);
    log.clear();

    scheduler.ResumeDue(5.0);
    EXPECT_EQ(log, Log({"long after first", "again after second", "short after first"}));
}

TEST_F(RoutineSchedulerTest, WaitsBegunDuringResumeDueWaitForTheNextCall) {
    scheduler.Start(1, StartsInner(&scheduler, &log), 0.0);
    scheduler.ResumeDue(1.0);
    // The nested start ran its first step at once; neither Wait(0) ended in the same call.
    EXPECT_EQ(log, Log({"outer 1", "outer 2", "inner 1", "outer 3"}));
    EXPECT_EQ(scheduler.Count(), 2u);

    // The time has not moved on: a wait of zero needs another call, not a later time. The inner
    // routine began its wait first, so it also resumes first.
    scheduler.ResumeDue(1.0);
    EXPECT_EQ(log, Log({"outer 1", "outer 2", "inner 1", "outer 3", "inner 2", "outer 4"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, StopOwnerEndsOnlyThatOwnersRoutines) {
    scheduler.Start(1, Probed(DestroyProbe(&destroyed), &log, "one a"), 0.0);
    scheduler.Start(2, Probed(DestroyProbe(&destroyed), &log, "two"), 0.0);
    scheduler.Start(1, Probed(DestroyProbe(&destroyed), &log, "one b"), 0.0);

    scheduler.StopOwner(1);
    // Both of owner 1's routines were suspended, so their frames are gone as soon as StopOwner
    // returns.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.Count(), 1u);
    scheduler.ResumeDue(1.0);
    EXPECT_EQ(log, Log({"two"}));
    EXPECT_EQ(destroyed, 3);
}

TEST_F(RoutineSchedulerTest, StopOwnerFromInsideARunningRoutineEndsItOnceItSuspends) {
    scheduler.Start(1, Probed(DestroyProbe(&destroyed), &log, "waiting"), 0.0);
    scheduler.Start(2, Steps(&log, "other owner", 0.0), 0.0);
    // Stops its own owner from within its first step. The waiting routine and this one are both
    // destroyed by the time Start returns, and only owner 2's is left.
    scheduler.Start(1, StopsOwner(DestroyProbe(&destroyed), &scheduler, &log, 1), 0.0);

    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.Count(), 1u);
    scheduler.ResumeDue(1.0);
    EXPECT_EQ(log, Log({"other owner first", "rest of the step", "other owner second"}));
}

TEST_F(RoutineSchedulerTest, StopOwnerFromANestedRoutineEndsTheRoutineThatStartedIt) {
    // Here the stopped routine is itself in the middle of a step, waiting for its nested Start to
    // return. It finishes that step and is destroyed at its next wait.
    scheduler.Start(1, StartsStopper(DestroyProbe(&destroyed), &scheduler, &log, 1), 0.0);

    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 1u);  // the nested one, owner 2, waits on
    scheduler.ResumeDue(1.0);
    EXPECT_EQ(log, Log({"rest of the step", "outer after inner stopped it", "resumed after stop"}));
}

TEST_F(RoutineSchedulerTest, RoutineStoppedByOneResumedEarlierInTheSameCallDoesNotResume) {
    // Started first, so it resumes first. The other routine's wait is over in the same call, yet
    // it must be skipped once it has been stopped.
    scheduler.Start(1, StopsOtherAfterWait(&scheduler, &log, 2), 0.0);
    scheduler.Start(2, Probed(DestroyProbe(&destroyed), &log, "stopped"), 0.0);

    scheduler.ResumeDue(1.0);
    EXPECT_EQ(log, Log({"stopper"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, StopAllEndsEveryRoutineFromOutsideOrInside) {
    scheduler.Start(1, Probed(DestroyProbe(&destroyed), &log, "a"), 0.0);
    scheduler.Start(2, Probed(DestroyProbe(&destroyed), &log, "b"), 0.0);
    scheduler.StopAll();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.Count(), 0u);

    scheduler.Start(1, StopsEverything(&scheduler, &log), 0.0);
    scheduler.Start(2, Probed(DestroyProbe(&destroyed), &log, "c"), 0.0);
    scheduler.ResumeDue(1.0);
    // The second call shows that the routine which called StopAll does not come back from its own
    // wait of zero.
    scheduler.ResumeDue(2.0);
    EXPECT_TRUE(log.empty());
    // Two from the first half and "c" from the second; the routine that stops everything carries
    // no probe.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, FramesNeverStartedOrLeftInAGoneSchedulerAreDestroyed) {
    {
        Routine unstarted = Probed(DestroyProbe(&destroyed), &log, "unstarted");
        Routine movedOver = Probed(DestroyProbe(&destroyed), &log, "moved over");
        // Assigning destroys the frame held until now, "moved over", which makes one. The
        // "unstarted" frame changes hands and is destroyed once, at the end of the block, which
        // makes two.
        movedOver = std::move(unstarted);
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);
    {
        RoutineScheduler gone;
        gone.Start(1, Probed(DestroyProbe(&destroyed), &log, "left waiting"), 0.0);
    }
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineSchedulerTest, StartingAnEmptyRoutineDoesNothing) {
    // A default Routine holds no coroutine, so there is nothing to run or keep.
    scheduler.Start(1, Routine(), 0.0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

}  // namespace
}  // namespace hop
