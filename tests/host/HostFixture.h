#pragma once
/// The game's host side on one engine with the recording host: the shipped content (advert
/// table and parameters), fresh build settings, the advert scheduler and the settings bridge
/// initialised as the boot scene does. Helpers step frames and read what the host received.

#include "data/AdConfigData.h"
#include "data/BuildSetting.h"
#include "host/ADInterface.h"
#include "host/AdEventInterface.h"
#include "host/CollectInfoEvent.h"
#include "host/HostAdProtocol.h"
#include "host/PlatformSetting.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendmoor::test {

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        wm::AssetDatabase::instance().setContentRoot(std::filesystem::path(WM_SOURCE_DIR) / "content");
        BuildSetting::Release();
        AdConfigData::Instance().RefreshData();
        engine.makeCurrent();
        host = std::make_shared<wm::RecordingHost>(HostAdProtocol());
        wm::HostBridge::setHost(host);
    }
    void TearDown() override {
        wm::HostBridge::setHost(nullptr);
        wm::HostBridge::connect(nullptr);
        BuildSetting::Release();
        AdEventInterface::Instance().adCallBack = nullptr;
    }

    /// Initialises the scheduler and the settings bridge (the host's getParams() answering
    /// `params`), then runs one frame.
    ADInterface& boot(const std::string& params = "{}") {
        host->setParams(params);
        ADInterface& ads = ADInterface::Instance();
        ads.Init();
        PlatformSetting::Instance().Init();
        frames(1);
        host->clearCalls();
        return ads;
    }
    /// Frames of `seconds` each, the host's time passing with them.
    void frames(int n, float seconds = 1.0f / 30) {
        for (int i = 0; i < n; ++i) {
            engine.frame(seconds);
            host->advanceFrame();
        }
    }
    /// The host's showAd calls as "kind spot".
    std::vector<std::string> shown() const { return named("showAd"); }
    std::vector<std::string> closed() const { return named("closeAd"); }
    std::vector<std::string> named(std::string_view call) const {
        std::vector<std::string> out;
        for (const wm::RecordingHost::Call& c : host->callsNamed(call))
            out.push_back(c.args.at(0) + " " + c.args.at(1));
        return out;
    }
    void message(const std::string& object, const std::string& method, const std::string& text) {
        wm::HostBridge::sendMessage(object, method, text);
        frames(1);
    }

    wm::Engine engine;
    std::shared_ptr<wm::RecordingHost> host;
};

} // namespace wendmoor::test
