/*
 * Exercises the static bridge between an engine and the host app in both directions: calls out to
 * a Host, and messages and advert events coming in through an engine's inbox. Since the bridge is
 * reached through static functions, the fixture connects it before a test and clears both the host
 * and the inbox afterwards. An incoming call is only queued when it is made; engine.frame is what
 * runs it, so the tests look at their logs on both sides of a frame.
 */
#include "platform/host/HostBridge.h"

#include "ListenerLog.h"
#include "platform/host/RecordingHost.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace wm {
namespace {

using ::testing::ElementsAre;

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { HostBridge::connect(engine.hostInbox()); }
    // Runs before the fixture's members are destroyed, so the bridge lets go of the inbox while
    // the engine still exists.
    void TearDown() override {
        HostBridge::setHost(nullptr);
        HostBridge::connect(nullptr);
    }

    Engine engine;
};

TEST_F(HostBridgeTest, ACallWithoutAHostOrOneThatThrowsComesBackAsAFailure) {
    EXPECT_EQ(HostBridge::call([](Host&) { return HostStatus::success(); }).error, "no host app");

    HostBridge::setHost(std::make_shared<RecordingHost>(AdProtocol{}));
    EXPECT_TRUE(HostBridge::call([](Host& h) { return h.moreGame(); }).ok());
    // The return type has to be written out: a lambda that only throws would otherwise be deduced
    // as returning void.
    const HostStatus thrown =
        HostBridge::call([](Host&) -> HostStatus { throw std::runtime_error("no class"); });
    EXPECT_EQ(thrown.error, "no class");
}

TEST_F(HostBridgeTest, MessagesAndListenerCallsArriveInStepOneInTheOrderSent) {
    SceneObject& target = engine.createObject("Target");
    std::vector<std::string> log;
    Component& c = target.addComponent<Component>();
    c.defineMethod("Ping", [&](const std::string& text) { log.push_back("Ping " + text); });
    const std::shared_ptr<AdEventListener> listener =
        HostBridge::queued(std::make_shared<test::ListenerLog>(&log));

    listener->onAdShow("Kind", "Spot");
    HostBridge::sendMessage("Target", "Ping", "1");
    listener->onAdClose("Kind", "Spot");
    EXPECT_TRUE(log.empty()) << "nothing runs before the frame";

    // Holds the log's size at the scene swap. A 3 means that all three calls had already run by
    // then, while 0 would mean that they came later in the frame.
    int phaseSeen = 0;
    engine.setPhaseObserver([&](FramePhase step) {
        if (step == FramePhase::SceneSwap && phaseSeen == 0) phaseSeen = static_cast<int>(log.size());
    });
    engine.frame(1.0f / 30);
    EXPECT_EQ(phaseSeen, 3) << "delivered before the scene swap";
    EXPECT_THAT(log, ElementsAre("onAdShow Kind Spot", "Ping 1", "onAdClose Kind Spot"));
}

TEST_F(HostBridgeTest, OutsideInputIsLoggedAndDropped) {
    engine.createObject("Target");
    LogCapture capture;
    // One byte over the limit is refused at the send itself. Unknown objects and methods come to
    // light only when the frame delivers the message.
    EXPECT_FALSE(
        HostBridge::sendMessage("Target", "Ping", std::string(HostInbox::kMaxArgumentBytes + 1, 'x')));
    EXPECT_TRUE(capture.contains("byte limit"));
    HostBridge::sendMessage("Nobody", "Ping", "");
    HostBridge::sendMessage("Target", "NoSuchMethod", "");
    engine.frame(1.0f / 30);
    EXPECT_TRUE(capture.contains("no active object \"Nobody\""));
    EXPECT_TRUE(capture.contains("Target.NoSuchMethod: no such method"));
}

TEST_F(HostBridgeTest, CallsAfterTheEngineIsGoneAreDropped) {
    std::vector<std::string> log;
    std::shared_ptr<AdEventListener> listener;
    {
        // This engine ends with the block while the listener lives on, so the calls below reach
        // for an inbox that is gone.
        Engine scratch;
        HostBridge::connect(scratch.hostInbox());
        listener = HostBridge::queued(std::make_shared<test::ListenerLog>(&log));
    }
    listener->onAdClose("Kind", "Spot");
    EXPECT_FALSE(HostBridge::sendMessage("Target", "Ping", ""));
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace wm
