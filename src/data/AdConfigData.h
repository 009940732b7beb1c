#pragma once
/// AdConfigData: the advert table "AdConfigData". Rows are advert spots (ADSpot member names),
/// columns after the first are channels (AdChannelsType member names), and a cell names the
/// ADType the spot gets on that channel or is empty for none.

#include "core/ADSpotNames.h"
#include "core/ADType.h"
#include "core/AdChannelsType.h"
#include "data/ICSVData.h"

namespace wendmoor {

class AdConfigData : public ICSVData<AdConfigData> {
public:
    AdConfigData() { InitData("AdConfigData"); }

    /// Reads the table again.
    void RefreshData() { Reload(); }
    /// The kind for `spot` on the current channel (BuildSetting's adChannel).
    ADType GetADType(ADSpot spot) const;
    ADType GetADType(ADSpot spot, AdChannelsType channel) const;
    /// The cell under column `adChannels`, row `adspot`: NoAd when empty or missing. A cell that
    /// names no ADType is a content error: logged, NoAd.
    ADType GetADType(std::string_view adspot, std::string_view adChannels) const;
};

} // namespace wendmoor
