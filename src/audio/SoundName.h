#pragma once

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

/// The member's name ("Collect" for SoundName::Collect).
const char* soundNameText(SoundName name);

} // namespace wendmoor
