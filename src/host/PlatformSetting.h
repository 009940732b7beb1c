#pragma once
/// PlatformSetting: the host app's settings and the game's requests to the host activity. The
/// host sends each setting as a message with one text to the scene object "PlatformSetting";
/// the text is parsed and written into BuildSetting, firing its change events where the
/// setting has listeners. A text that does not parse is logged and changes nothing.
///
/// The boot scene calls Init once, right after the advert scheduler's.

#include "core/MonoSingletonBase.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendmoor {

class PlatformSetting : public MonoSingletonBase<PlatformSetting> {
public:
    static constexpr const char* kObjectName = "PlatformSetting";

    void Init() override;
    void awake() override;

    // Host messages.
    void SetAllAdsEnable(const std::string& text);
    void SetAdsDefaultEnable(const std::string& text);
    void SetIsShowMoreGame(const std::string& text);
    void IsShowCompanyInfo(const std::string& text);
    void IsShowGameToast(const std::string& text);
    void SetAdChannel(const std::string& text);
    void SetExchangeCodeState(const std::string& text);
    void SetCompanyInfoState(const std::string& text);

    // Requests to the host activity.
    /// The back or home key went down.
    void ExitGame();
    void MoreGame();
    void AboutInfo();

    /// "True" or "False" in any letter case, spaces around allowed.
    static std::optional<bool> ParseBool(std::string_view text);
    /// A whole 32-bit integer, spaces around allowed.
    static std::optional<int> ParseInt(std::string_view text);

    bool ShowMoreGame() const { return showMoreGame; }
    void ShowMoreGame(bool value) { showMoreGame = value; }
    bool ShowAboutInfo() const { return showAboutInfo; }
    void ShowAboutInfo(bool value) { showAboutInfo = value; }
    const std::string& CompanyName() const { return companyName; }
    void CompanyName(std::string value) { companyName = std::move(value); }
    const std::string& TelephoneNumber() const { return telephoneNumber; }
    void TelephoneNumber(std::string value) { telephoneNumber = std::move(value); }
    const std::string& AppName() const { return appName; }
    void AppName(std::string value) { appName = std::move(value); }
    const std::string& ChannelID() const { return channelID; }
    void ChannelID(std::string value) { channelID = std::move(value); }

    /// Exit requests sent to the host so far (the desktop's tests read it).
    static inline int exitRequests = 0;

private:
    bool showMoreGame = false;
    bool showAboutInfo = false;
    std::string companyName, telephoneNumber, appName, channelID;
};

} // namespace wendmoor
