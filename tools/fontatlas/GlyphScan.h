#pragma once
/// GlyphScan: the characters the game can show, gathered from the content and the code.

#include <filesystem>
#include <map>
#include <string>

namespace wendmoor::fontatlas {

/// Every character that may reach a label, each with the first file that uses it: printable
/// ASCII always; everything in the content's tables and documents (.csv, .json, .txt); and the
/// characters inside string literals of the code that writes labels (.cpp, .h under src/ui/ and
/// apps/; the rest of the code writes its texts to the log and to the host, never to the screen).
std::map<char32_t, std::string> scanCharacters(const std::filesystem::path& repository);

} // namespace wendmoor::fontatlas
