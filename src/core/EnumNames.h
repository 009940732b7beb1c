#pragma once
/// Member names of the game's enumerations, which cross to the host, the tables and the audio
/// items as text. Each enumeration header provides NameOf(E) and TryParse(text, E&) overloads
/// built on these helpers; parsing is exact (case matters).

#include <array>
#include <cstddef>
#include <string_view>

namespace wendmoor::enum_names {

/// The name of `value` in a table of names indexed by the value, "" when out of range.
template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

/// The value whose name is exactly `text`; false when none is.
template <class E, std::size_t N>
bool tryParse(const std::array<std::string_view, N>& names, std::string_view text, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace wendmoor::enum_names
