/*
 * Turns a channel's text parameters into flags, seconds and letter lists. Text is cut by split
 * into views of the caller's string, and parseNumber reads one such piece strictly.
 * ParseFlagSeconds and ParseLetters build on this: a bad piece costs only its own value or letter,
 * while a wrong number of parts rejects a whole flag and seconds pair.
 */
#include "host/AdVodmData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace wendmoor {
namespace {

// Gives at least one part: "" yields one empty view, and "1," yields "1" and "". The views hold
// good only while the text they point into lives.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

std::string_view trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A number of type T, optional sign and spaces around allowed, nothing else.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    text = trim(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers, as in "12a"; the error check also covers a number out of
    // range for T.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A finite decimal number of seconds.
std::optional<float> parseSeconds(std::string_view text) {
    const std::optional<float> value = parseNumber<float>(text);
    // std::from_chars reads "inf" and "nan" as floats too, and neither is a usable time.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string letters(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& letter : list)
        out += letter + " ";
    return out;
}

} // namespace

std::optional<int> ParseHostInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::string AdVodmData::Summary() const {
    const auto flag = [](bool b) { return b ? "True" : "False"; };
    return fmt::format("channelsType - {}\nLimitAd - {},{}\nLoopS - {},{}\nLoopL - {},{}\nlargeAd_point - {}"
                       "\nlargeAd_loop - {}",
                       NameOf(_Channels), flag(_isLimitAd), _limitTime, flag(_isLoopS), _loopTimeS,
                       flag(_isLoopL), _loopTimeL, letters(largeAdPointList), letters(largeAdLoopList));
}

std::optional<AdFlagSeconds> ParseFlagSeconds(std::string_view text) {
    const std::vector<std::string_view> parts = split(text, ',');
    if (parts.size() != 2) return std::nullopt;
    AdFlagSeconds out;
    // "1,30" gives true and 30, "2,x" gives false and 0, and "x,30" leaves the flag unset but
    // still gives 30.
    if (const std::optional<int> flag = ParseHostInt(parts[0])) out.flag = *flag == 1;
    out.seconds = parseSeconds(parts[1]).value_or(0.0f);
    return out;
}

std::vector<std::string> ParseLetters(std::string_view text, const std::vector<std::string>& known) {
    std::vector<std::string> list;
    for (std::string_view part : split(text, ',')) {
        std::string letter(part);
        // Spaces inside a part go as well, so "A B" is looked up as "AB"; the comparison is exact
        // in case.
        std::erase(letter, ' ');
        if (std::find(known.begin(), known.end(), letter) != known.end()) list.push_back(std::move(letter));
    }
    return list;
}

} // namespace wendmoor
