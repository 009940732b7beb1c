#pragma once
/// MD5 digests (device identifiers and content fingerprints, never security).

#include "platform/crypto/Bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wm::crypto {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest md5(std::string_view data);
/// The digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view data);

} // namespace wm::crypto
