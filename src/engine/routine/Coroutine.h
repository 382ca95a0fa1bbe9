#pragma once

// Emscripten's libc++ still keeps coroutines under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hop::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace hop::coro
#else
#include <experimental/coroutine>
namespace hop::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace hop::coro
#endif
