// Counts every heap allocation of the program: malloc and its relatives and every form of
// operator new (plain, array, aligned, nothrow) are replaced, so the standard library, Bullet's
// aligned allocator and SQLite all pass here whichever way they ask. Include this header in
// exactly one source file of a benchmark program; CountsEveryPath tells whether it took hold.
// In the web build (the physics benchmark the page runs) every form of operator new is counted,
// but malloc and its relatives are the C library's own and no stacks are walked.
#pragma once

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>
#define HOP_BENCH_HOOKS_MALLOC 1
#endif

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if HOP_BENCH_HOOKS_MALLOC
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}
#endif

namespace hop::bench {

namespace detail {

/// The allocator beneath the hook: the C library's own entry points where malloc is replaced,
/// the public ones where it is not.
inline void* RawMalloc(size_t size) {
#if HOP_BENCH_HOOKS_MALLOC
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}
inline void* RawMemalign(size_t alignment, size_t size) {
#if HOP_BENCH_HOOKS_MALLOC
    return __libc_memalign(alignment, size);
#else
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}
inline void RawFree(void* pointer) {
#if HOP_BENCH_HOOKS_MALLOC
    __libc_free(pointer);
#else
    std::free(pointer);
#endif
}

inline std::atomic<uint64_t> allocations{0};
inline std::atomic<int> tracesLeft{0};
inline std::atomic<bool> classifying{false};
inline std::atomic<uint64_t> driverAllocations{0};
inline thread_local bool inHook = false;

/// Whether the allocation being made comes from the GL driver (Mesa, its LLVM): some caller in
/// the first frames of the stack lives in one of the driver's libraries.
inline bool FromDriver() {
#if !HOP_BENCH_HOOKS_MALLOC
    return false;
#else
    void* frames[12];
    int depth = backtrace(frames, 12);
    for (int i = 1; i < depth; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || !info.dli_fname) {
            continue;
        }
        const char* name = info.dli_fname;
        if (std::strstr(name, "/dri/") || std::strstr(name, "libLLVM") ||
            std::strstr(name, "libGLES") || std::strstr(name, "libEGL") ||
            std::strstr(name, "libGLX") || std::strstr(name, "libgallium")) {
            return true;
        }
    }
    return false;
#endif
}

/// Writes the call stack of the allocation being made to stderr, without allocating.
inline void TraceAllocation(size_t size) {
#if !HOP_BENCH_HOOKS_MALLOC
    (void)size;
#else
    if (tracesLeft.load(std::memory_order_relaxed) <= 0) {
        return;
    }
    inHook = true;
    if (tracesLeft.fetch_sub(1, std::memory_order_relaxed) > 0) {
        char line[64];
        int length = std::snprintf(line, sizeof line, "-- heap allocation of %zu bytes:\n", size);
        if (length > 0 && write(STDERR_FILENO, line, static_cast<size_t>(length)) < 0) {
            tracesLeft.store(0);
        }
        void* frames[24];
        int depth = backtrace(frames, 24);
        backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    }
    inHook = false;
#endif
}

inline void Count(size_t size) {
    // What the hook's own stack walks allocate is not the program's.
    if (inHook) {
        return;
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (classifying.load(std::memory_order_relaxed)) {
        inHook = true;
        if (FromDriver()) {
            driverAllocations.fetch_add(1, std::memory_order_relaxed);
        }
        inHook = false;
    }
    TraceAllocation(size);
}

}  // namespace detail

/// Heap allocations made so far by the whole program.
inline uint64_t HeapAllocations() {
    return detail::allocations.load(std::memory_order_relaxed);
}

/// Of those, the ones made while ClassifyAllocations was on by the GL driver's libraries.
inline uint64_t DriverAllocations() {
    return detail::driverAllocations.load(std::memory_order_relaxed);
}

/// Tells the driver's allocations apart from now on (slow: a stack walk each), or stops.
inline void ClassifyAllocations(bool on) {
#if HOP_BENCH_HOOKS_MALLOC
    if (on && !detail::inHook) {
        void* frames[2];
        detail::inHook = true;
        backtrace(frames, 2);
        detail::inHook = false;
    }
#endif
    detail::classifying.store(on, std::memory_order_relaxed);
}

/// Prints the call stacks of the next count allocations to stderr (0 stops).
inline void TraceNextAllocations(int count) {
#if HOP_BENCH_HOOKS_MALLOC
    if (count > 0 && !detail::inHook) {
        // backtrace loads its unwinder on first use, which allocates: do that now.
        void* frames[2];
        detail::inHook = true;
        backtrace(frames, 2);
        detail::inHook = false;
    }
#endif
    detail::tracesLeft.store(count, std::memory_order_relaxed);
}

}  // namespace hop::bench

#if HOP_BENCH_HOOKS_MALLOC
extern "C" {

void* valloc(size_t size) noexcept {
    hop::bench::detail::Count(size);
    return __libc_memalign(static_cast<size_t>(sysconf(_SC_PAGESIZE)), size);
}

void* malloc(size_t size) noexcept {
    hop::bench::detail::Count(size);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    hop::bench::detail::Count(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) noexcept {
    hop::bench::detail::Count(size);
    return __libc_realloc(pointer, size);
}

void free(void* pointer) noexcept {
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) noexcept {
    hop::bench::detail::Count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    hop::bench::detail::Count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    hop::bench::detail::Count(size);
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer) {
        return ENOMEM;
    }
    *out = pointer;
    return 0;
}

}  // extern "C"
#endif

namespace hop::bench::detail {

inline void* NewOrThrow(size_t size, size_t alignment) {
    Count(size);
    size_t asked = size ? size : 1;
    void* pointer =
        alignment <= alignof(std::max_align_t) ? RawMalloc(asked) : RawMemalign(alignment, asked);
    if (!pointer) {
        throw std::bad_alloc();
    }
    return pointer;
}

inline void* NewOrNull(size_t size, size_t alignment) noexcept {
    try {
        return NewOrThrow(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace hop::bench::detail

// Every replaceable form, straight to the C library: none is left to a default that might not
// pass through the hook.
void* operator new(size_t size) {
    return hop::bench::detail::NewOrThrow(size, 0);
}
void* operator new[](size_t size) {
    return hop::bench::detail::NewOrThrow(size, 0);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return hop::bench::detail::NewOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return hop::bench::detail::NewOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return hop::bench::detail::NewOrNull(size, 0);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return hop::bench::detail::NewOrNull(size, 0);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return hop::bench::detail::NewOrNull(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return hop::bench::detail::NewOrNull(size, static_cast<size_t>(alignment));
}

// GCC mistakes the C library's free inside a replaced operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* pointer) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    hop::bench::detail::RawFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    hop::bench::detail::RawFree(pointer);
}
#pragma GCC diagnostic pop

namespace hop::bench {

namespace detail {

/// One way of allocating, and the release that matches it.
struct AllocationPath {
    const char* name;
    void* (*make)();
    void (*release)(void*);
};

constexpr std::align_val_t kWide{64};
constexpr size_t kBlock = 24;

inline const AllocationPath kAllocationPaths[] = {
    {"operator new", [] { return ::operator new(kBlock); }, [](void* p) { ::operator delete(p); }},
    {"operator new[]", [] { return ::operator new[](kBlock); },
     [](void* p) { ::operator delete[](p); }},
    {"aligned operator new", [] { return ::operator new(kBlock, kWide); },
     [](void* p) { ::operator delete(p, kWide); }},
    {"aligned operator new[]", [] { return ::operator new[](kBlock, kWide); },
     [](void* p) { ::operator delete[](p, kWide); }},
    {"nothrow operator new", [] { return ::operator new(kBlock, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }},
    {"nothrow operator new[]", [] { return ::operator new[](kBlock, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }},
    {"aligned nothrow operator new", [] { return ::operator new(kBlock, kWide, std::nothrow); },
     [](void* p) { ::operator delete(p, kWide, std::nothrow); }},
#if HOP_BENCH_HOOKS_MALLOC
    {"malloc", [] { return std::malloc(kBlock); }, [](void* p) { std::free(p); }},
    {"calloc", [] { return std::calloc(3, 8); }, [](void* p) { std::free(p); }},
    {"realloc", [] { return std::realloc(nullptr, kBlock); }, [](void* p) { std::free(p); }},
    {"aligned_alloc", [] { return std::aligned_alloc(64, 64); }, [](void* p) { std::free(p); }},
    {"posix_memalign",
     [] {
         void* p = nullptr;
         return posix_memalign(&p, 64, 64) == 0 ? p : nullptr;
     },
     [](void* p) { std::free(p); }},
#endif
};

/// Where the self-check's blocks go, so the compiler cannot drop an allocation as unused.
inline void* volatile sink = nullptr;

}  // namespace detail

/// Whether each way of allocating (every form of operator new, malloc, calloc, realloc, the
/// aligned C allocators) counts exactly one allocation; missed names the first that did not.
inline bool CountsEveryPath(const char*& missed) {
    for (const detail::AllocationPath& path : detail::kAllocationPaths) {
        uint64_t before = HeapAllocations();
        detail::sink = path.make();
        uint64_t counted = HeapAllocations() - before;
        path.release(detail::sink);
        detail::sink = nullptr;
        if (counted != 1) {
            missed = path.name;
            return false;
        }
    }
    return true;
}

}  // namespace hop::bench
