#pragma once
/// HostBridge: the one way between the game and the host app. The app installs a Host and the
/// game's boot connects its engine's inbox; from then on:
///   - game to host: call() runs one Host call, guarded — a missing host, a failed call and
///     anything the host throws all come back as a failed HostStatus for the caller to log;
///   - host to game: sendMessage() and the listener wrapper made by queued() may be used from
///     any thread; what they carry waits in the inbox until step 1 of the engine's next frame,
///     so nothing of the game ever runs on a host thread.

#include "platform/host/AdEventListener.h"
#include "platform/host/Host.h"
#include "platform/host/HostInbox.h"
#include "platform/host/HostStatus.h"

#include <functional>
#include <memory>
#include <string>

namespace wm {

class HostBridge {
public:
    /// Installs `host` for every later call; nullptr leaves the game without one.
    static void setHost(std::shared_ptr<Host> host);
    static std::shared_ptr<Host> host();

    /// Where the host's messages and listener calls go from now on (the running engine's inbox).
    static void connect(const std::shared_ptr<HostInbox>& inbox);
    /// The connected inbox, or null once its engine is gone.
    static std::shared_ptr<HostInbox> inbox();

    /// Runs `fn` on the installed host, guarded.
    static HostStatus call(const std::function<HostStatus(Host&)>& fn);

    /// Host side, any thread: a message for the scene object named `objectName`. False (logged)
    /// when no engine is connected or the argument is too long.
    static bool sendMessage(std::string objectName, std::string method, std::string argument);

    /// Wraps the game's listener: each call on the wrapper is queued in the inbox connected now
    /// and reaches `listener` on the main thread. Calls after that engine is gone are dropped.
    static std::shared_ptr<AdEventListener> queued(std::shared_ptr<AdEventListener> listener);
};

} // namespace wm
