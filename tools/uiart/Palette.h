/*
 * Turns "#RRGGBB" strings into float colours and names the shared ones. The constants are worked
 * out at compile time by hex, which other files also call for colours of their own.
 */
#pragma once
/// Palette: every colour of the interface art. One ink for all outlines; fills from this list.

#include "platform/math/Math.h"

#include <string_view>

namespace wendmoor::uiart {

/// "#RRGGBB" → colour (opaque).
constexpr wm::Color hex(std::string_view s) {
    // Setting bit 0x20 makes a letter lower case, so 'A' and 'a' both give 10. Characters are not
    // checked: the caller must pass hex digits.
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    // Channel i reads the two digits at 1 + 2i, skipping the '#', so the string needs seven
    // characters. In "#FF7A45" channel 1 reads "7A": 7 * 16 + 10 = 122, and 122 / 255 is about
    // 0.478.
    auto channel = [&](int i) {
        return static_cast<float>(digit(s[1 + 2 * i]) * 16 + digit(s[2 + 2 * i])) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), 1};
}

namespace palette {
inline constexpr wm::Color kInk = hex("#2B2340");
inline constexpr wm::Color kWhite = hex("#FFFFFF");
inline constexpr wm::Color kCream = hex("#FFF4DC");
inline constexpr wm::Color kSand = hex("#F2DDB4");
inline constexpr wm::Color kShade = hex("#3A3052");
inline constexpr wm::Color kGreen = hex("#3DBE4B");
inline constexpr wm::Color kGreenDark = hex("#2A8A3A");
inline constexpr wm::Color kGreenLight = hex("#8BE37F");
inline constexpr wm::Color kYellow = hex("#FFC12E");
inline constexpr wm::Color kYellowDark = hex("#D9901A");
inline constexpr wm::Color kYellowLight = hex("#FFE58A");
inline constexpr wm::Color kBlue = hex("#3A8DFF");
inline constexpr wm::Color kBlueDark = hex("#2560C4");
inline constexpr wm::Color kBlueLight = hex("#9CCBFF");
inline constexpr wm::Color kRed = hex("#E8453C");
inline constexpr wm::Color kRedDark = hex("#A82C2C");
inline constexpr wm::Color kRedLight = hex("#FF9A8A");
inline constexpr wm::Color kGrey = hex("#9AA0B4");
inline constexpr wm::Color kGreyDark = hex("#6B7088");
inline constexpr wm::Color kGreyLight = hex("#D4D8E4");
inline constexpr wm::Color kViolet = hex("#B44CFF");
inline constexpr wm::Color kVioletLight = hex("#E4B8FF");
inline constexpr wm::Color kSkin = hex("#FFD2A8");
inline constexpr wm::Color kBrown = hex("#7A4A2A");
} // namespace palette

} // namespace wendmoor::uiart
