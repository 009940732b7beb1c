/*
 * Finds the advert kind for a placement by turning both enum values into their names and reading
 * the table cell where they meet.
 */
#include "data/AdConfigData.h"

#include "data/BuildSetting.h"
#include "platform/log/Log.h"

namespace wendmoor {

ADType AdConfigData::GetADType(ADSpot spot) const {
    return GetADType(spot, BuildSetting::Instance().adChannel);
}

ADType AdConfigData::GetADType(ADSpot spot, AdChannelsType channel) const {
    return GetADType(NameOf(spot), NameOf(channel));
}

ADType AdConfigData::GetADType(std::string_view adspot, std::string_view adChannels) const {
    // The column goes first here, the reverse of this method's own parameter order.
    const std::string cell = GetProperty(adChannels, adspot);
    if (cell.empty()) return ADType::NoAd;
    ADType type = ADType::NoAd;
    // Matching is exact, so a cell "insertad" fails where "InsertAD" parses.
    if (!TryParse(cell, type)) {
        wm::log::error("{}AdConfigData: \"{}\" ({} on {}) names no advert type", path, cell, adspot,
                       adChannels);
        return ADType::NoAd;
    }
    return type;
}

} // namespace wendmoor
