#pragma once

// The C++20 coroutine library for the routines. The browser build's libc++ (Emscripten 3.1.6,
// clang 14) ships it only as the Coroutines TS header, whose types are the same ones under
// std::experimental; clang finds its traits there by itself, and the few names the routines use
// are brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
