#pragma once
/// DES in CBC mode with PKCS#7 padding, for the optional cipher of saved files. The key and the
/// initialisation vector are 8 bytes each; the vector is never modified.

#include "platform/crypto/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace wm::crypto {

using DesBlock = std::array<std::uint8_t, 8>;

/// Pads `plain` to whole blocks (1 to 8 bytes, each holding the pad length) and enciphers it.
/// Nothing when the key is one of DES's weak keys.
std::optional<Bytes> desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const Bytes& plain);

/// Deciphers and removes the padding. Nothing when the length is not a positive multiple of 8,
/// the key is weak, or the padding is malformed (a wrong key or damaged text).
std::optional<Bytes> desCbcDecrypt(const DesBlock& key, const DesBlock& iv, const Bytes& cipher);

} // namespace wm::crypto
