#pragma once
/// HostStatus: the outcome of one call into the host app. The host's side may fail (a missing
/// class, a call it refuses); the caller logs the message and play goes on.

#include <string>
#include <utility>

namespace wm {

struct HostStatus {
    /// Empty when the call went through.
    std::string error;

    bool ok() const { return error.empty(); }
    static HostStatus success() { return {}; }
    static HostStatus failure(std::string message) {
        return {message.empty() ? std::string("host call failed") : std::move(message)};
    }
};

} // namespace wm
