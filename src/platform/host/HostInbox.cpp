/*
 * Fills one list under a mutex and hands it over whole, so the lock is held briefly and no task
 * runs under it.
 */
#include "platform/host/HostInbox.h"

#include "platform/log/Log.h"

#include <utility>

namespace wm {

bool HostInbox::postMessage(std::string objectName, std::string method, std::string argument) {
    if (argument.size() > kMaxArgumentBytes) {
        log::error("host message {}.{}: argument of {} bytes is over the {} byte limit; ignored", objectName,
                   method, argument.size(), kMaxArgumentBytes);
        return false;
    }
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(objectName), std::move(method), std::move(argument), {}});
    return true;
}

void HostInbox::postTask(std::function<void()> task) {
    // An entry without a task reads as a message, so an empty task must not be queued.
    if (!task) return;
    std::lock_guard lock(mutex_);
    entries_.push_back({{}, {}, {}, std::move(task)});
}

void HostInbox::takeAll(std::vector<Entry>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    // The swap leaves the caller's emptied vector as the new queue, so its memory is used again.
    out.swap(entries_);
}

bool HostInbox::empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

} // namespace wm
