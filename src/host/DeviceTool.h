#pragma once
/// DeviceTool: questions about the device, and hash and cipher helpers.

#include <string>
#include <string_view>

namespace wendmoor {

class DeviceTool {
public:
    static DeviceTool& Instance();

    /// True when the device reports any network reachability.
    bool IsNetworkReachabe() const;
    /// The device's unique identifier.
    std::string GetUserId() const;
    /// Md5 of the device's unique identifier.
    std::string GetUserPassword() const;
    /// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string Md5(std::string_view text);
    /// DES-CBC with PKCS#7, key and initial vector both the UTF-8 bytes of the first 8
    /// characters of `key`; Base64 out. "" (logged) when the key is not 8 bytes.
    static std::string EncryptDES(std::string_view text, std::string_view key);
    /// The reverse: Base64 in, text out. "" (logged) on a wrong key or damaged text.
    static std::string DecryptDES(std::string_view text, std::string_view key);
};

} // namespace wendmoor
