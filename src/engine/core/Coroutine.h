#pragma once
// The one place the coroutine library comes in. The browser build's standard
// library (libc++ 13) still keeps it under std::experimental; the code uses
// the names below and compiles with either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace voxelle::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace voxelle::coro
#else
#include <experimental/coroutine>
namespace voxelle::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace voxelle::coro
#endif
