// Delayed routines: the cost of starting one that waits once and of resuming it to its end,
// and the heap allocations each one makes once the frame pool and the lists are warm.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/routine/RoutineScheduler.h"

namespace {

// Every heap allocation in the program passes here, so the benchmark can count them.
uint64_t heapAllocations = 0;

}  // namespace

// Not inlined: GCC would see malloc paired with operator delete (or free with operator new)
// and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++heapAllocations;
    if (void* pointer = std::malloc(size == 0 ? 1 : size)) {
        return pointer;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* pointer) noexcept {
    std::free(pointer);
}

[[gnu::noinline]] void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

namespace {

using hop::Routine;
using hop::RoutineScheduler;
using hop::Wait;

// Routines started and finished per timed batch: a busy battle's worth.
constexpr int kBatch = 200;
constexpr double kWaitSeconds = 0.5;
// Longer than any benchmark runs: these routines sit in the list the whole time.
constexpr double kLongWaitSeconds = 1e9;

Routine WaitsOnce(int* finished, double seconds) {
    co_await Wait(seconds);
    ++*finished;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What one batch cost.
struct BatchCost {
    double startSeconds = 0.0;
    double resumeSeconds = 0.0;
    uint64_t allocations = 0;
};

// Starts a batch of routines that wait once at time now, then resumes them to their end (their
// frames go back to the pool).
BatchCost RunBatch(RoutineScheduler& scheduler, int* finished, double& now) {
    BatchCost cost;
    const uint64_t allocationsBefore = heapAllocations;
    const auto startBegin = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) {
        scheduler.Start(static_cast<uint64_t>(i + 1), WaitsOnce(finished, kWaitSeconds), now);
    }
    cost.startSeconds = SecondsSince(startBegin);
    now += kWaitSeconds;
    const auto resumeBegin = std::chrono::steady_clock::now();
    scheduler.ResumeDue(now);
    cost.resumeSeconds = SecondsSince(resumeBegin);
    cost.allocations = heapAllocations - allocationsBefore;
    return cost;
}

// The argument is how many other routines wait meanwhile, as in a scene whose routines mostly
// sleep: ResumeDue walks them too.
void BM_RoutineStartAndResume(benchmark::State& state) {
    RoutineScheduler scheduler;
    int finished = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        scheduler.Start(0, WaitsOnce(&finished, kLongWaitSeconds), 0.0);
    }
    double now = 0.0;
    RunBatch(scheduler, &finished, now);  // warms the frame pool and the lists
    BatchCost total;
    for (auto _ : state) {
        const BatchCost cost = RunBatch(scheduler, &finished, now);
        total.startSeconds += cost.startSeconds;
        total.resumeSeconds += cost.resumeSeconds;
        total.allocations += cost.allocations;
    }
    const double routines = static_cast<double>(state.iterations()) * kBatch;
    if (finished != routines + kBatch) {
        state.SkipWithError("routines did not all finish");
        return;
    }
    state.counters["ns_per_start"] = total.startSeconds * 1e9 / routines;
    state.counters["ns_per_resume"] = total.resumeSeconds * 1e9 / routines;
    state.counters["allocs_per_routine"] = static_cast<double>(total.allocations) / routines;
}
BENCHMARK(BM_RoutineStartAndResume)->ArgName("waiting")->Arg(0)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
