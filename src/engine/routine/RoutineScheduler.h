#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace hop {

/// Runs delayed routines: the first step at once, later steps once their waits have ended, in
/// the order they began waiting. Each routine has an owner key (a component's id) so all of an
/// owner's routines can be ended together.
class RoutineScheduler {
public:
    /// A scheduler with room reserved for a scene's routines.
    RoutineScheduler();
    /// Ends (destroys) every routine still waiting.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes over routine and runs its first step now, at game time now.
    void Start(uint64_t owner, Routine routine, double now);
    /// Resumes every routine whose wait has ended by game time now, in the order they began
    /// waiting; waits begun during this call wait for a later call.
    void ResumeDue(double now);
    /// Ends every routine of owner (safe from inside one of them).
    void StopOwner(uint64_t owner);
    /// Ends every routine.
    void StopAll();
    /// Number of routines started and not yet finished or ended.
    size_t Count() const;

    /// Called by Wait: parks the running routine until seconds have passed.
    void Park(Routine::Handle handle, double seconds);

private:
    struct Waiting {
        Routine::Handle handle;  // null once resumed or ended
        uint64_t owner = 0;      // copied here so StopOwner need not touch the frames
        double since = 0.0;
        double seconds = 0.0;
        uint64_t order = 0;  // when it began waiting, counted
    };
    /// A waiting entry by the soonest game time its wait can be over, for the heap.
    struct Due {
        double earliest = 0.0;
        uint64_t order = 0;
    };
    /// Soonest on top of the heap: the heap functions keep the largest there.
    static bool LaterDue(const Due& a, const Due& b);
    static bool IsOver(const Waiting& entry, double now);
    /// The entry of waiting_ that began waiting as order, or nullptr once compacted away.
    Waiting* FindWaiting(uint64_t order);
    /// Moves the indexes of the waits over by now, in the order they began, into over_.
    void CollectOver(double now);
    void Run(Routine::Handle handle);
    void Stop(bool everyOwner, uint64_t owner);
    /// Ends the matching routines of list and says how many.
    size_t EndWaiting(std::vector<Waiting>& list, bool everyOwner, uint64_t owner);
    void Compact();

    // In the order they began waiting. While ResumeDue walks waiting_, new waits go to
    // arrived_ and join the end of waiting_ afterwards.
    std::vector<Waiting> waiting_;
    std::vector<Waiting> arrived_;
    // Entries of waiting_ resumed or ended since it was last compacted.
    size_t ended_ = 0;
    // Every wait begun, soonest over on top (a min-heap), so a frame looks only at the waits
    // that may be over instead of walking them all; entries ended since are dropped when met.
    std::vector<Due> soonest_;
    // The waits found over in this ResumeDue, and those on top of the heap not over yet.
    std::vector<size_t> over_;
    std::vector<Due> notYet_;
    uint64_t nextOrder_ = 1;
    Routine::promise_type* running_ = nullptr;  // innermost routine whose step is running
    bool resuming_ = false;
    double now_ = 0.0;
    size_t count_ = 0;
};

}  // namespace hop
