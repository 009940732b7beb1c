/*
 * Receives settings from the host as named text messages and passes the player's exit, more-game
 * and about requests the other way. The messages are registered in awake and the object takes its
 * addressable name in Init, so both must have run before the host can reach it by that name.
 * Accepted values go to the shared BuildSetting, where the rest of the game reads them. A text
 * that cannot be parsed is logged and leaves the setting as it was.
 */
#include "host/PlatformSetting.h"

#include "data/BuildSetting.h"
#include "host/AdVodmData.h"
#include "host/HostCall.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cctype>

namespace wendmoor {
namespace {

// The cast to unsigned char is needed because std::isspace is undefined for negative values, which
// the bytes of UTF-8 text can have where char is signed.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

const char* boolText(bool value) {
    return value ? "True" : "False";
}

/// Parses a bool message: logs it (the text itself when `logText`, else the parsed value) and
/// hands the value on; a text that is no bool is logged as an error and changes nothing.
template <class F>
void boolMessage(const char* method, const char* label, bool logText, const std::string& text, F&& apply) {
    // With logText the raw text is logged before parsing, so even a bad message leaves its line;
    // otherwise only a parsed value is logged, as True or False.
    if (logText) wm::log::info("{}{}", label, text);
    const std::optional<bool> value = PlatformSetting::ParseBool(text);
    if (!value) {
        // Cut to 64 bytes so that a long bad message cannot flood the log.
        wm::log::error("{}: \"{}\" is not True or False; unchanged", method, text.substr(0, 64));
        return;
    }
    if (!logText) wm::log::info("{}{}", label, boolText(*value));
    apply(*value);
}

} // namespace

std::optional<bool> PlatformSetting::ParseBool(std::string_view text) {
    text = trim(text);
    const auto equalsIgnoringCase = [&](std::string_view word) {
        // The lengths are compared first because std::equal reads as many characters from the word
        // as the text has. Only the text is lowered, so the words passed in must be lower case. "
        // TRUE " gives true, while "1" and "" give no value.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::optional<int> PlatformSetting::ParseInt(std::string_view text) {
    return ParseHostInt(text);
}

void PlatformSetting::awake() {
    // The strings are the names the host sends, so renaming a method here must leave its string
    // alone. A new message needs a row in this table to be reachable.
    const std::pair<const char*, void (PlatformSetting::*)(const std::string&)> messages[] = {
        {"SetAllAdsEnable", &PlatformSetting::SetAllAdsEnable},
        {"SetAdsDefaultEnable", &PlatformSetting::SetAdsDefaultEnable},
        {"SetIsShowMoreGame", &PlatformSetting::SetIsShowMoreGame},
        {"IsShowCompanyInfo", &PlatformSetting::IsShowCompanyInfo},
        {"IsShowGameToast", &PlatformSetting::IsShowGameToast},
        {"SetAdChannel", &PlatformSetting::SetAdChannel},
        {"SetExchangeCodeState", &PlatformSetting::SetExchangeCodeState},
        {"SetCompanyInfoState", &PlatformSetting::SetCompanyInfoState},
    };
    // The member pointer is copied into the lambda, since the table is gone when awake returns;
    // the handler also keeps this object's address.
    for (const auto& [name, method] : messages)
        defineMethod(name, [this, method = method](const std::string& text) { (this->*method)(text); });
}

void PlatformSetting::Init() {
    object().setName(kObjectName);
    // Only an object without a parent is marked to survive a scene change; one with a parent
    // shares the fate of that parent.
    if (!object().transform().parent()) engine().dontDestroyOnLoad(object());
    // Resets this object's own fields only. BuildSetting has a showMoreGame too, and that one
    // stays as it is.
    showMoreGame = false;
    showAboutInfo = false;
    companyName.clear();
    telephoneNumber.clear();
    appName.clear();
}

void PlatformSetting::SetAllAdsEnable(const std::string& text) {
    boolMessage("SetAllAdsEnable", "SetAllAdsEnable: ", false, text,
                [](bool v) { BuildSetting::Instance().adEnable = v; });
}

void PlatformSetting::SetAdsDefaultEnable(const std::string& text) {
    boolMessage("SetAdsDefaultEnable", "SetAdsDefaultEnable: ", false, text,
                [](bool v) { BuildSetting::Instance().adDefaultEnable = v; });
}

void PlatformSetting::SetIsShowMoreGame(const std::string& text) {
    boolMessage("SetIsShowMoreGame", "SetIsShowMoreGame:", true, text,
                [](bool v) { BuildSetting::Instance().showMoreGame = v; });
}

void PlatformSetting::IsShowCompanyInfo(const std::string& text) {
    boolMessage("IsShowCompanyInfo", "IsShowCompanyInfo:", true, text, [](bool v) {
        BuildSetting& settings = BuildSetting::Instance();
        settings.showCompanyInfo = v;
        // Comes after the assignment, so whatever reacts to the change reads the new value.
        settings.EventChange();
    });
}

void PlatformSetting::IsShowGameToast(const std::string& text) {
    boolMessage("IsShowGameToast", "isGameShowToast:", true, text,
                [](bool v) { BuildSetting::Instance().isGameShowToast = v; });
}

void PlatformSetting::SetAdChannel(const std::string& text) {
    wm::log::info("SetAdChannel:{}", text);
    // Read as strictly as the advert parameters: " +3 " gives 3, while "3.5" or an empty text is
    // refused and no change is announced.
    const std::optional<int> value = ParseInt(text);
    if (!value) {
        wm::log::error("SetAdChannel: \"{}\" is not a 32-bit integer; unchanged", text.substr(0, 64));
        return;
    }
    // Any integer is taken: one outside the channels finds no table column and no parameters.
    BuildSetting& settings = BuildSetting::Instance();
    settings.adChannel = static_cast<AdChannelsType>(*value);
    // Announced only once the new channel is stored, because the reaction to it may read
    // adChannel. It is called even if the same channel is sent again.
    settings.AdChannelChange();
}

void PlatformSetting::SetExchangeCodeState(const std::string& text) {
    boolMessage("SetExchangeCodeState", "ExchangeCodeState: ", false, text, [](bool) {});
}

void PlatformSetting::SetCompanyInfoState(const std::string& text) {
    boolMessage("SetCompanyInfoState", "SetCompanyInfoState: ", false, text, [](bool) {});
}

void PlatformSetting::ExitGame() {
    // Counted before the host is asked, so the number includes requests that the host refused or
    // that found no host.
    ++exitRequests;
    CallHost([](wm::Host& host) { return host.onExitGame(); });
}

void PlatformSetting::MoreGame() {
    CallHost([](wm::Host& host) { return host.moreGame(); });
}

void PlatformSetting::AboutInfo() {
    CallHost([](wm::Host& host) { return host.onAboutInfo(); });
}

} // namespace wendmoor
