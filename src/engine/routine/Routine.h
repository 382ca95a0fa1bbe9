#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/routine/Coroutine.h"

namespace hop {

class RoutineScheduler;

/// A delayed routine: a coroutine that runs in steps separated by waits (co_await Wait(2.0)).
/// It does nothing until a scheduler starts it; its frame comes from a pool.
class Routine {
public:
    /// Per-routine state the scheduler keeps inside the coroutine frame.
    struct promise_type {
        /// The scheduler that started this routine (null until started).
        RoutineScheduler* scheduler = nullptr;
        /// Key of the component that owns this routine.
        uint64_t owner = 0;
        /// The routine whose step was running when this one's step began (nested starts).
        promise_type* outer = nullptr;
        /// Ended while its step was running; destroyed as soon as it suspends.
        bool stopped = false;

        /// Wraps the new coroutine; it stays suspended until a scheduler starts it.
        Routine get_return_object();
        /// Holds the first step back until the scheduler starts the routine.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        /// Keeps the finished frame alive so the scheduler can see it is done and free it.
        coro::suspend_always final_suspend() noexcept { return {}; }
        /// Routines return nothing.
        void return_void() noexcept {}
        /// The game throws nothing; an escaping exception ends the program.
        void unhandled_exception() noexcept;

        /// Takes the routine's frame from the block pool.
        static void* operator new(size_t size);
        /// Gives the frame back to the block pool.
        static void operator delete(void* pointer, size_t size) noexcept;
    };
    /// Handle to the coroutine frame.
    using Handle = coro::coroutine_handle<promise_type>;

    /// An empty routine; starting it does nothing.
    Routine() = default;
    /// Takes ownership of a not yet started coroutine.
    explicit Routine(Handle handle) : handle_(handle) {}
    /// Moves the coroutine; other becomes empty.
    Routine(Routine&& other) noexcept : handle_(other.Release()) {}
    /// Ends the coroutine held so far and takes other's.
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// Destroys a coroutine that was never started.
    ~Routine();

    /// Hands the coroutine over to its new owner (the scheduler).
    Handle Release();

private:
    Handle handle_;
};

/// Awaitable that suspends the routine for a number of seconds of game time.
struct Wait {
    /// Game time to wait, in seconds.
    double seconds = 0.0;

    /// Waits s seconds; Wait(0) still waits for the next frame.
    explicit Wait(double s) : seconds(s) {}
    /// Always suspends, so even Wait(0) yields to the next frame.
    bool await_ready() const noexcept { return false; }
    /// Parks the routine with the scheduler that started it.
    void await_suspend(Routine::Handle handle) const;
    /// Nothing to hand back.
    void await_resume() const noexcept {}
};

}  // namespace hop
