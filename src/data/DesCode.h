#pragma once
/// DesCode: the optional cipher of saved files — DES in CBC mode with PKCS#7 padding, the result
/// in Base64. The key is made once per installation from the device identifier and stored under
/// "KeyString"; the initialisation vector is stored under "KeyIV" (16 hexadecimal digits) and
/// defaults to the built-in value, so a later build can change the built-in value without making
/// existing files unreadable.

#include "platform/crypto/Des.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendmoor {

class DesCode {
public:
    static constexpr const char* kKeySetting = "KeyString";
    static constexpr const char* kVectorSetting = "KeyIV";
    static constexpr wm::crypto::DesBlock kBuiltInKeys = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};

    /// The installation's 8-character key. When none is stored, logs "key in null.", takes the
    /// first 8 characters of the device identifier (padded with "0" when shorter) and stores them.
    static std::string PassWord();
    /// The initialisation vector: the stored one, or the built-in one (then stored). A stored
    /// value that is not 16 hexadecimal digits is logged and the built-in one is used.
    static wm::crypto::DesBlock Keys();

    /// Base64 of DES-CBC(UTF-8 of text) with the first 8 characters of `password` as the key.
    /// Nothing when the key is not 8 bytes or is weak.
    static std::optional<std::string> EncryptDES(std::string_view text, std::string_view password);
    /// The reverse; white space in `text` is ignored. Nothing on a wrong key or damaged text.
    static std::optional<std::string> DecryptDES(std::string_view text, std::string_view password);
    /// The UTF-8 bytes of the first 8 characters of `password`, when they are exactly 8 bytes.
    static std::optional<wm::crypto::DesBlock> KeyOf(std::string_view password);
};

} // namespace wendmoor
