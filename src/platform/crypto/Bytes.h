#pragma once
/// Byte buffers of the crypto helpers and their conversion from and to text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wm::crypto {

using Bytes = std::vector<std::uint8_t>;

inline Bytes toBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string toText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace wm::crypto
