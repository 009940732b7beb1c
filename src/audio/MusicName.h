#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wendmoor {

/// Music tracks; each member's name is its audio item name.
enum class MusicName {
    bg_music = 0,
};

/// Every member, in value order.
inline constexpr std::array<MusicName, 1> kAllMusicNames = {MusicName::bg_music};

/// The member's name ("bg_music"); "" for a value that names no member.
const char* musicNameText(MusicName name);
/// The member of that exact name, or nothing.
std::optional<MusicName> musicNameFromText(std::string_view text);

} // namespace wendmoor
