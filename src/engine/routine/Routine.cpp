#include "engine/routine/Routine.h"

#include <algorithm>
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
// A class whose free list runs dry gets a slab of as many frames as it has in use (at least
// this many), so climbing to a peak of n routines (one march step a frame) takes about log2(n)
// allocations instead of n.
constexpr size_t kMinSlabFrames = 16;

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

struct FrameClass {
    FreeFrame* free = nullptr;
    size_t inUse = 0;
};

constinit FrameClass frameClasses[kClassCount] = {};

size_t ClassOf(size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

// Slabs live as long as the process, as the frames carved from them always did.
void Refill(FrameClass& frames, size_t frameBytes) {
    const size_t count = std::max(kMinSlabFrames, frames.inUse);
    const size_t bytes = count * frameBytes;
    auto* slab = static_cast<unsigned char*>(::operator new(bytes));
    for (size_t i = count; i-- > 0;) {
        frames.free = ::new (slab + i * frameBytes) FreeFrame{frames.free};
    }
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
    FrameClass& frames = frameClasses[sizeClass];
    if (!frames.free) {
        Refill(frames, (sizeClass + 1) * kClassBytes);
    }
    FreeFrame* frame = frames.free;
    frames.free = frame->next;
    ++frames.inUse;
    return frame;
}

void Routine::promise_type::operator delete(void* pointer, size_t size) noexcept {
    const size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClassCount) {
        ::operator delete(pointer);
        return;
    }
    FrameClass& frames = frameClasses[sizeClass];
    frames.free = ::new (pointer) FreeFrame{frames.free};
    --frames.inUse;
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
