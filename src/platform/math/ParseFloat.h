#pragma once
/// parseFloat: the whole of a text as a float, in the plain form std::from_chars reads ("-1.5",
/// "2e3"; no leading space or plus sign). Not every standard library has from_chars for
/// floating point (the web toolchain's libc++ 14 has it for integers only), so this reads with
/// strtof in the C locale the game runs in.

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

inline std::optional<float> parseFloat(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+')
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

} // namespace wm
