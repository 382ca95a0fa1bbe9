/*
 * Passes ownership of a pooled coroutine frame from the promise to a Routine and on to the
 * scheduler, with Release emptying the giver so that only one owner destroys it.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <utility>

#include "engine/memory/BlockPool.h"
#include "engine/routine/RoutineScheduler.h"

namespace hop {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::terminate();
}

void* Routine::promise_type::operator new(size_t size) {
    return block_pool::Allocate(size);
}

void Routine::promise_type::operator delete(void* pointer, size_t size) noexcept {
    block_pool::Release(pointer, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame and keep a dangling handle to it.
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() {
    return std::exchange(handle_, Handle{});
}

void Wait::await_suspend(Routine::Handle handle) const {
    // The scheduler pointer is null until Start sets it, so only a started routine may reach a
    // Wait.
    handle.promise().scheduler->Park(handle, seconds);
}

}  // namespace hop
