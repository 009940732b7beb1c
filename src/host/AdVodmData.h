#pragma once
/// AdVodmData: the advert parameters of one distribution channel, and the reading of the
/// parameters document (the local "Data/Json/vodm" and the host's getParams() alike).

#include "core/AdChannelsType.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendmoor {

struct AdVodmData {
    AdChannelsType _Channels = AdChannelsType::VIVO;
    bool _isLimitAd = false;
    bool _isLoopS = false;
    bool _isLoopL = false;
    float _limitTime = 0;
    float _loopTimeS = 0;
    float _loopTimeL = 0;
    /// Substitute letters for ordinary spots.
    std::vector<std::string> largeAdPointList;
    /// Substitute letters for the spots Banner and LoopNative_L.
    std::vector<std::string> largeAdLoopList;

    /// The record summary the scheduler logs.
    std::string Summary() const;
};

/// A flag and its seconds, read from a text "flag,seconds".
struct AdFlagSeconds {
    /// Unset when the first part is no integer (the flag keeps its default).
    std::optional<bool> flag;
    /// 0 when the second part is no number.
    float seconds = 0;
};

/// A whole 32-bit integer, optional sign and spaces around allowed (host texts and parameters).
std::optional<int> ParseHostInt(std::string_view text);

/// Reads "flag,seconds": nothing when the text does not split into exactly two parts.
std::optional<AdFlagSeconds> ParseFlagSeconds(std::string_view text);
/// Reads letters separated by ",": spaces removed, only the letters of `known` kept, in order,
/// repeats included.
std::vector<std::string> ParseLetters(std::string_view text, const std::vector<std::string>& known);

} // namespace wendmoor
