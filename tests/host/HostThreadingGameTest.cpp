// Run under ThreadSanitizer by the tsan preset: the host answers adverts and sends settings from
// its own thread while the game runs frames and keeps asking for adverts.

#include "HostFixture.h"
#include "host/AdManager.h"

#include <atomic>
#include <thread>

namespace wendmoor::test {
namespace {

using HostThreadingGame = HostFixture;

TEST_F(HostThreadingGame, TheGameHearsAHostThreadOnlyInItsFrames) {
    boot();
    // The recording host gives no answers of its own, so the ones heard come from the thread
    // below.
    host->setAdAnswer(wm::AdAnswer::Never);
    const std::shared_ptr<wm::AdEventListener> listener = host->listener();
    // This must be checked before the thread starts: leaving the test with an unjoined thread
    // would end the process.
    ASSERT_TRUE(listener);
    const std::thread::id mainThread = std::this_thread::get_id();
    // These two are plain variables on purpose of the rule under test: callbacks run on the game's
    // thread only. A callback on the host thread would also be a data race for the sanitizer to
    // report.
    int answered = 0;
    bool offThread = false;

    std::atomic<bool> done{false};
    std::thread app([&] {
        for (int i = 0; i < 400; ++i) {
            listener->onAdShow("RewardVideoAD", "FreeReborn");
            listener->onUserReward("RewardVideoAD", "FreeReborn");
            listener->onAdClose("NativeAD_L", "OpenChest");
            wm::HostBridge::sendMessage("ADInterface", i % 2 ? "FinishAdvertisement" : "FailAdvertisement",
                                        "");
            wm::HostBridge::sendMessage("PlatformSetting", "SetIsShowMoreGame", i % 2 ? "True" : "False");
            if (i % 16 == 0) std::this_thread::yield();
        }
        done = true;
    });
    while (!done) {
        AdManager::Instance().ShowAD(ADSpot::FreeReborn, [&](bool) {
            ++answered;
            offThread = offThread || std::this_thread::get_id() != mainThread;
        });
        frames(1);
    }
    app.join();
    // Messages may arrive between the loop's last frame and the moment done is seen, so one more
    // frame delivers them while the captured locals still exist.
    frames(1);

    EXPECT_FALSE(offThread);
    EXPECT_GT(answered, 0);
    EXPECT_GT(host->countOf("showAd"), 400) << "each close on OpenChest brings its medium advert";
}

} // namespace
} // namespace wendmoor::test
