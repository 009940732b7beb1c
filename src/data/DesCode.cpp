/*
 * Turns text into Base64 ciphertext and back, with the key taken from the caller's password and
 * the vector from the stored settings. Both directions check the password through KeyOf before any
 * other work and fetch the vector through Keys, so text comes back whole only under the same
 * password and the same vector. PassWord and Keys store their value on first use and read it on
 * later calls.
 */
#include "data/DesCode.h"

#include "platform/crypto/Base64.h"
#include "platform/log/Log.h"
#include "platform/storage/StoredSettings.h"
#include "platform/system/SystemInfo.h"

#include <fmt/format.h>

namespace wendmoor {
namespace {

std::optional<wm::crypto::DesBlock> parseHex(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    wm::crypto::DesBlock block{};
    for (std::size_t i = 0; i < 16; ++i) {
        const char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        // The first digit of a pair is moved up by the second: "1F" takes the byte from 0 to 1 and
        // then to 1 * 16 + 15 = 31.
        block[i / 2] = static_cast<std::uint8_t>(block[i / 2] * 16 + digit);
    }
    return block;
}

} // namespace

std::optional<wm::crypto::DesBlock> DesCode::KeyOf(std::string_view password) {
    std::size_t end = 0;
    for (int chars = 0; chars < 8 && end < password.size(); ++chars) {
        ++end;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken in without
        // counting as a new one.
        while (end < password.size() && (static_cast<unsigned char>(password[end]) & 0xC0) == 0x80)
            ++end;
    }
    // Eight ASCII characters end at 8 and pass. One two-byte character followed by seven letters
    // ends at 9, and "abc" ends at 3; both are refused.
    if (end != 8) return std::nullopt;
    wm::crypto::DesBlock key{};
    for (std::size_t i = 0; i < 8; ++i)
        key[i] = static_cast<std::uint8_t>(password[i]);
    return key;
}

std::string DesCode::PassWord() {
    wm::StoredSettings& settings = wm::StoredSettings::instance();
    // The stored key wins over the device identifier, so text encrypted earlier stays readable if
    // the identifier changes.
    if (settings.hasKey(kKeySetting)) return settings.getString(kKeySetting);
    wm::log::info("key in null.");
    // Cuts by bytes, not characters; an identifier "abc" becomes "abc00000".
    std::string key = wm::SystemInfo::current().deviceUniqueIdentifier.substr(0, 8);
    key.resize(8, '0');
    settings.setString(kKeySetting, key);
    return key;
}

wm::crypto::DesBlock DesCode::Keys() {
    wm::StoredSettings& settings = wm::StoredSettings::instance();
    if (!settings.hasKey(kVectorSetting)) {
        std::string hex;
        // Two digits per byte, with a leading zero where needed, give the exact 16 that parseHex
        // demands on the next call.
        for (std::uint8_t b : kBuiltInKeys)
            hex += fmt::format("{:02X}", b);
        settings.setString(kVectorSetting, hex);
        return kBuiltInKeys;
    }
    const std::string stored = settings.getString(kVectorSetting);
    if (std::optional<wm::crypto::DesBlock> iv = parseHex(stored)) return *iv;
    // The malformed setting stays in place, so later calls log it again and fall back to the same
    // vector.
    wm::log::error("stored setting \"{}\" is not 16 hexadecimal digits (\"{}\"); using the built-in vector",
                   kVectorSetting, stored);
    return kBuiltInKeys;
}

std::optional<std::string> DesCode::EncryptDES(std::string_view text, std::string_view password) {
    const std::optional<wm::crypto::DesBlock> key = KeyOf(password);
    if (!key) return std::nullopt;
    const std::optional<wm::crypto::Bytes> cipher =
        wm::crypto::desCbcEncrypt(*key, Keys(), wm::crypto::toBytes(text));
    if (!cipher) return std::nullopt;
    return wm::crypto::base64Encode(*cipher);
}

std::optional<std::string> DesCode::DecryptDES(std::string_view text, std::string_view password) {
    const std::optional<wm::crypto::DesBlock> key = KeyOf(password);
    if (!key) return std::nullopt;
    const std::optional<wm::crypto::Bytes> cipher = wm::crypto::base64Decode(text);
    if (!cipher) return std::nullopt;
    const std::optional<wm::crypto::Bytes> plain = wm::crypto::desCbcDecrypt(*key, Keys(), *cipher);
    if (!plain) return std::nullopt;
    return wm::crypto::toText(*plain);
}

} // namespace wendmoor
