#include "engine/routine/Routine.h"

#include <exception>
#include <new>
#include <utility>

#include "engine/routine/RoutineScheduler.h"

namespace hop {

namespace {

// Frames are rounded up to classes of 32 bytes. A freed frame waits on its class's free list
// for the next routine of that size, so once every size has been seen, starting a routine takes
// nothing from the heap. One pool for the process: the engine runs on one thread.
constexpr size_t kClassBytes = 32;
// Frames up to 2 KB are pooled; a larger one (no routine of the game comes close) uses the heap.
constexpr size_t kClassCount = 64;

// Under AddressSanitizer frames come straight from the heap, so a frame used after its routine
// ended is reported instead of being hidden by a reused block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};

constinit FreeFrame* freeFrames[kClassCount] = {};

size_t ClassOf(size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::terminate();
}

void* Routine::promise_type::operator new(size_t size) {
    const size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClassCount) {
        return ::operator new(size);
    }
    if (FreeFrame* frame = freeFrames[sizeClass]) {
        freeFrames[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new((sizeClass + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* pointer, size_t size) noexcept {
    const size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClassCount) {
        ::operator delete(pointer);
        return;
    }
    FreeFrame* frame = ::new (pointer) FreeFrame{freeFrames[sizeClass]};
    freeFrames[sizeClass] = frame;
}

Routine& Routine::operator=(Routine&& other) noexcept {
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
    handle.promise().scheduler->Park(handle, seconds);
}

}  // namespace hop
