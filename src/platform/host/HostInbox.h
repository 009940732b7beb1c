#pragma once
/// HostInbox: what the host sends the game, queued under a lock from any thread and taken by
/// the engine in step 1 of the frame, in the order it was posted. Two kinds share the one
/// queue so that their order holds: messages by object name, method and one text argument, and
/// queued listener calls (tasks the bridge wraps around the game's advert listener).
///
/// A message argument longer than kMaxArgumentBytes is outside input the game will not read:
/// it is logged and dropped when posted.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace wm {

class HostInbox {
public:
    static constexpr std::size_t kMaxArgumentBytes = 64 * 1024;

    struct Entry {
        std::string objectName, method, argument;
        /// Set for a queued listener call; the message fields are then empty.
        std::function<void()> task;
    };

    /// Queues a message; false (logged) when its argument is too long to deliver.
    bool postMessage(std::string objectName, std::string method, std::string argument);
    void postTask(std::function<void()> task);
    /// Moves everything queued so far into `out` (which is cleared first).
    void takeAll(std::vector<Entry>& out);
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

} // namespace wm
