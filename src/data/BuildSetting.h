#pragma once
/// BuildSetting: the switches of one build and distribution channel, read from the built-in
/// resource "Config/BuildSetting" on first use. The host overwrites most of them at run time
/// (for the rest of the app's life; they are not saved).

#include "core/AdChannelsType.h"
#include "platform/scene/Event.h"

namespace wendmoor {

class BuildSetting {
public:
    static constexpr const char* kPath = "Config/BuildSetting";

    /// The loaded settings (loaded on first use; the defaults below when the resource is
    /// missing or does not map, with the problem logged).
    static BuildSetting& Instance();
    /// Forgets the kept settings; the next Instance() loads them again.
    static void Release();

    /// Raised by EventChange() with showCompanyInfo; the loading screen listens.
    wm::Event<bool> IsShowCopyrightEvent;
    /// Raised by AdChannelChange(); the advert scheduler listens.
    wm::Event<> adChannelEvent;
    /// Every character is marked unlocked each time the progress record loads.
    bool AllUnlock = false;
    /// Master switch of adverts.
    bool adEnable = true;
    /// Every advert request is answered at once as rewarded, without an advert.
    bool adDefaultEnable = false;
    /// Toasts are shown by the game itself.
    bool isGameShowToast = false;
    /// Shows the HUD's more-games button.
    bool showMoreGame = false;
    /// Shows the company information on the boot and loading screens.
    bool showCompanyInfo = false;
    /// Shows the health tips of the loading screen.
    bool showHealthTip = false;
    /// Distribution channel: selects the advert parameters and the advert table column.
    AdChannelsType adChannel = AdChannelsType::VIVO;
    /// Shows the marker shapes of the correct and incorrect element slots.
    bool ISPick = false;

    /// Raises IsShowCopyrightEvent(showCompanyInfo); the host calls it after changing the switch.
    void EventChange();
    /// Raises adChannelEvent(); the host calls it after changing the channel.
    void AdChannelChange();

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("AllUnlock", self.AllUnlock);
        v("adEnable", self.adEnable);
        v("adDefaultEnable", self.adDefaultEnable);
        v("isGameShowToast", self.isGameShowToast);
        v("showMoreGame", self.showMoreGame);
        v("showCompanyInfo", self.showCompanyInfo);
        v("showHealthTip", self.showHealthTip);
        v("adChannel", self.adChannel);
        v("ISPick", self.ISPick);
    }
};

} // namespace wendmoor
