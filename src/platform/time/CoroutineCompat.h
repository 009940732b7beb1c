#pragma once
/// One spelling for coroutines on every toolchain: the native build has <coroutine>, the web
/// toolchain's library only <experimental/coroutine>.

#if __has_include(<coroutine>) && !defined(WM_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace wm::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace wm::coro
#else
#include <experimental/coroutine>
namespace wm::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace wm::coro
#endif
