/*
 * Converts music tracks to item names and back; the reverse lookup compares against the switch, so
 * both directions share one spelling.
 */
#include "audio/MusicName.h"

namespace wendmoor {

const char* musicNameText(MusicName name) {
    switch (name) {
    case MusicName::bg_music:
        return "bg_music";
    }
    return "";
}

std::optional<MusicName> musicNameFromText(std::string_view text) {
    for (MusicName name : kAllMusicNames)
        if (text == musicNameText(name)) return name;
    return std::nullopt;
}

} // namespace wendmoor
