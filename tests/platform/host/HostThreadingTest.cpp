// Run under ThreadSanitizer by the tsan preset: a host thread talks to the game while the
// game runs frames.

#include "ListenerLog.h"
#include "platform/host/HostBridge.h"
#include "platform/scene/Engine.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace wm {
namespace {

TEST(HostThreading, AHostThreadsCallsRunOnTheMainThreadDuringFrames) {
    Engine engine;
    HostBridge::connect(engine.hostInbox());
    const std::thread::id mainThread = std::this_thread::get_id();
    // The counters and the event list need no lock: the handlers that write them run inside
    // engine.frame on this thread. Only the done flag is shared directly between the two threads.
    int messages = 0;
    bool offThread = false;
    Component& target = engine.createObject("Target").addComponent<Component>();
    target.defineMethod("Ping", [&](const std::string&) {
        ++messages;
        offThread = offThread || std::this_thread::get_id() != mainThread;
    });
    std::vector<std::string> events;
    const std::shared_ptr<AdEventListener> listener =
        HostBridge::queued(std::make_shared<test::ListenerLog>(&events));

    constexpr int kCalls = 2000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < kCalls; ++i) {
            HostBridge::sendMessage("Target", "Ping", std::to_string(i));
            listener->onAdClose("Kind", "Spot");
            if (i % 64 == 0) std::this_thread::yield();
        }
        done = true;
    });
    while (!done)
        engine.frame(1.0f / 30);
    host.join();
    // Calls sent after the loop's last frame took its messages may still be queued when done is
    // seen. With the sender joined, one more frame delivers them and the counts become exact.
    engine.frame(1.0f / 30);
    // No fixture clears the bridge here, so it is disconnected before the engine goes out of
    // scope.
    HostBridge::connect(nullptr);

    EXPECT_EQ(messages, kCalls);
    EXPECT_EQ(events.size(), std::size_t{kCalls});
    EXPECT_FALSE(offThread);
}

} // namespace
} // namespace wm
