/*
 * Converts sound effects to item names and back, with the switch as the one place that spells them
 * for both directions.
 */
#include "audio/SoundName.h"

namespace wendmoor {

const char* soundNameText(SoundName name) {
    switch (name) {
    case SoundName::Run:
        return "Run";
    case SoundName::Collect:
        return "Collect";
    case SoundName::Building_Fall_Down:
        return "Building_Fall_Down";
    case SoundName::Swimming_Sound:
        return "Swimming_Sound";
    case SoundName::Attack:
        return "Attack";
    case SoundName::Monster_Shout:
        return "Monster_Shout";
    case SoundName::Flying_Sound:
        return "Flying_Sound";
    case SoundName::ButtonClick:
        return "ButtonClick";
    case SoundName::Strike:
        return "Strike";
    case SoundName::Upgrade:
        return "Upgrade";
    case SoundName::Unlock:
        return "Unlock";
    }
    // Reached only by a value outside the enum, as each member returns above.
    return "";
}

std::optional<SoundName> soundNameFromText(std::string_view text) {
    // A member missing from kAllSoundNames would still have a text but would not be found here.
    for (SoundName name : kAllSoundNames)
        if (text == soundNameText(name)) return name;
    return std::nullopt;
}

} // namespace wendmoor
