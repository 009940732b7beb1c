#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wendmoor {

/// Sound effects; each member's name is its audio item name.
enum class SoundName {
    Run = 0,
    Collect = 1,
    Building_Fall_Down = 2,
    Swimming_Sound = 3,
    Attack = 4,
    Monster_Shout = 5,
    Flying_Sound = 6,
    ButtonClick = 7,
    Strike = 8,
    Upgrade = 9,
    Unlock = 10,
};

/// Every member, in value order.
inline constexpr std::array<SoundName, 11> kAllSoundNames = {SoundName::Run,
                                                             SoundName::Collect,
                                                             SoundName::Building_Fall_Down,
                                                             SoundName::Swimming_Sound,
                                                             SoundName::Attack,
                                                             SoundName::Monster_Shout,
                                                             SoundName::Flying_Sound,
                                                             SoundName::ButtonClick,
                                                             SoundName::Strike,
                                                             SoundName::Upgrade,
                                                             SoundName::Unlock};

/// The member's name ("Collect" for SoundName::Collect); "" for a value that names no member.
const char* soundNameText(SoundName name);
/// The member of that exact name, or nothing.
std::optional<SoundName> soundNameFromText(std::string_view text);

} // namespace wendmoor
