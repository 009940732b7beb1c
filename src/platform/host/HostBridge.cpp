/*
 * Joins game and host through two process-wide pointers, one that owns the host and one that only
 * watches the inbox. Calls to the host run at once on the caller's thread, while messages and
 * advert events coming back become inbox entries. The lock covers just the copying of a pointer
 * and is released before the host or the inbox is used, so a host can call the bridge again from
 * inside a call without a deadlock.
 */
#include "platform/host/HostBridge.h"

#include "platform/log/Log.h"

#include <exception>
#include <mutex>
#include <utility>

namespace wm {
namespace {

struct BridgeState {
    std::mutex mutex;
    std::shared_ptr<Host> host;
    // Weak, so the bridge doesn't keep the inbox of a finished engine alive.
    std::weak_ptr<HostInbox> inbox;
};

BridgeState& state() {
    // Built on first use, which C++ guarantees to be thread-safe, so it is ready even for a call
    // made during static initialisation.
    static BridgeState s;
    return s;
}

/// Queues every listener call for the main thread.
class QueuedAdEventListener final : public AdEventListener {
public:
    QueuedAdEventListener(std::weak_ptr<HostInbox> inbox, std::shared_ptr<AdEventListener> target)
        : inbox_(std::move(inbox)), target_(std::move(target)) {}

    void onAdLoad(const std::string& t, const std::string& s) override {
        post(&AdEventListener::onAdLoad, t, s);
    }
    void onAdShow(const std::string& t, const std::string& s) override {
        post(&AdEventListener::onAdShow, t, s);
    }
    void onUserReward(const std::string& t, const std::string& s) override {
        post(&AdEventListener::onUserReward, t, s);
    }
    void onAdClose(const std::string& t, const std::string& s) override {
        post(&AdEventListener::onAdClose, t, s);
    }
    void onAdShowFail(const std::string& t, const std::string& s) override {
        post(&AdEventListener::onAdShowFail, t, s);
    }

private:
    using Method = void (AdEventListener::*)(const std::string&, const std::string&);

    void post(Method method, const std::string& adType, const std::string& adSpot) {
        const std::shared_ptr<HostInbox> inbox = inbox_.lock();
        if (!inbox) return;
        // The inbox can't see inside a task, so the limit postMessage() applies to its argument is
        // checked here for both texts.
        if (adType.size() > HostInbox::kMaxArgumentBytes || adSpot.size() > HostInbox::kMaxArgumentBytes) {
            log::error("host advert event: a text of over {} bytes; ignored", HostInbox::kMaxArgumentBytes);
            return;
        }
        // The task runs after this call has returned, so it holds copies of both strings and a
        // share of the listener, which lives on even if the wrapper is gone by then.
        inbox->postTask([target = target_, method, adType, adSpot] { ((*target).*method)(adType, adSpot); });
    }

    std::weak_ptr<HostInbox> inbox_;
    std::shared_ptr<AdEventListener> target_;
};

} // namespace

void HostBridge::setHost(std::shared_ptr<Host> host) {
    std::lock_guard lock(state().mutex);
    state().host = std::move(host);
}

std::shared_ptr<Host> HostBridge::host() {
    std::lock_guard lock(state().mutex);
    return state().host;
}

void HostBridge::connect(const std::shared_ptr<HostInbox>& inbox) {
    std::lock_guard lock(state().mutex);
    state().inbox = inbox;
}

std::shared_ptr<HostInbox> HostBridge::inbox() {
    std::lock_guard lock(state().mutex);
    return state().inbox.lock();
}

HostStatus HostBridge::call(const std::function<HostStatus(Host&)>& fn) {
    // This share keeps the host alive until `fn` returns, even if setHost() replaces it meanwhile.
    const std::shared_ptr<Host> current = host();
    if (!current) return HostStatus::failure("no host app");
    try {
        return fn(*current);
    } catch (const std::exception& e) {
        // An exception with an empty text still comes back as a failure, because failure() puts a
        // default message in its place.
        return HostStatus::failure(e.what());
    } catch (...) {
        return HostStatus::failure("host call threw");
    }
}

bool HostBridge::sendMessage(std::string objectName, std::string method, std::string argument) {
    const std::shared_ptr<HostInbox> target = inbox();
    if (!target) {
        log::warning("host message {}.{}: no game is connected; dropped", objectName, method);
        return false;
    }
    return target->postMessage(std::move(objectName), std::move(method), std::move(argument));
}

std::shared_ptr<AdEventListener> HostBridge::queued(std::shared_ptr<AdEventListener> listener) {
    // Null stays null, so post() can call through its target without checking it.
    if (!listener) return nullptr;
    return std::make_shared<QueuedAdEventListener>(inbox(), std::move(listener));
}

} // namespace wm
