#pragma once

/// Checks an invariant the code after it relies on. In builds made with HOPSTACK_ASSERTS (the
/// debug and asan presets) a broken one prints where and what, then aborts; in release the
/// condition is not evaluated.
#if HOPSTACK_ASSERTS
#define HOP_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::hop::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define HOP_ASSERT(condition) static_cast<void>(sizeof(condition))
#endif

namespace hop {

/// Reports a broken invariant as file:line and the condition's text, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace hop
