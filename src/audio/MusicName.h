#pragma once

namespace wendmoor {

/// Music tracks; each member's name is its audio item name.
enum class MusicName {
    bg_music = 0,
};

} // namespace wendmoor
