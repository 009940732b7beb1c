#pragma once
/// CallHost: every call of the game into the host app goes through here. A failing call (no
/// host, a refusal, anything the host throws) logs the host's message and play goes on.

#include "platform/host/HostBridge.h"
#include "platform/log/Log.h"

namespace wendmoor {

/// The call handed on as one pointer to it: that fits in the bridge's std::function without an
/// allocation, however much the call captures.
template <class F> auto byPointer(F& fn) {
    F* target = &fn;
    return [target](wm::Host& host) { return (*target)(host); };
}

/// Runs `fn` on the host app; true when it went through, false (message logged) otherwise.
template <class F> bool CallHost(F&& fn) {
    const wm::HostStatus status = wm::HostBridge::call(byPointer(fn));
    if (!status.ok()) wm::log::error("{}", status.error);
    return status.ok();
}

/// The same, without a word on failure (the few calls the game lets fail silently).
template <class F> bool CallHostQuietly(F&& fn) {
    return wm::HostBridge::call(byPointer(fn)).ok();
}

} // namespace wendmoor
