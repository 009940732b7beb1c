/*
 * Answers device questions from wm::SystemInfo and wraps the platform's hash and cipher functions
 * for text. Nothing is kept between calls. The two cipher helpers mirror each other: both derive
 * the key block through DesCode::KeyOf, and both turn a failed step into a logged error and an
 * empty string.
 */
#include "host/DeviceTool.h"

#include "data/DesCode.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Md5.h"
#include "platform/log/Log.h"
#include "platform/system/SystemInfo.h"

namespace wendmoor {

DeviceTool& DeviceTool::Instance() {
    static DeviceTool instance;
    return instance;
}

bool DeviceTool::IsNetworkReachabe() const {
    return wm::SystemInfo::current().networkReachability != wm::NetworkReachability::NotReachable;
}

std::string DeviceTool::GetUserId() const {
    return wm::SystemInfo::current().deviceUniqueIdentifier;
}

std::string DeviceTool::GetUserPassword() const {
    return Md5(GetUserId());
}

std::string DeviceTool::Md5(std::string_view text) {
    return wm::crypto::md5Hex(text);
}

std::string DeviceTool::EncryptDES(std::string_view text, std::string_view key) {
    const auto block = DesCode::KeyOf(key);
    // Without a key block the cipher is not run. Padding fills up to the next 8 bytes, so "abc"
    // becomes one block and 12 Base64 characters.
    const auto cipher =
        block ? wm::crypto::desCbcEncrypt(*block, *block, wm::crypto::toBytes(text)) : std::nullopt;
    if (!cipher) {
        wm::log::error("DeviceTool.EncryptDES: the key does not give 8 usable bytes");
        return {};
    }
    return wm::crypto::base64Encode(*cipher);
}

std::string DeviceTool::DecryptDES(std::string_view text, std::string_view key) {
    const auto block = DesCode::KeyOf(key);
    const auto bytes = wm::crypto::base64Decode(text);
    // Both the key block and the decoded bytes must exist before deciphering. An empty result can
    // also be a real empty text, so only the log tells the two apart.
    const auto plain = block && bytes ? wm::crypto::desCbcDecrypt(*block, *block, *bytes) : std::nullopt;
    if (!plain) {
        wm::log::error("DeviceTool.DecryptDES: not a text enciphered with this key");
        return {};
    }
    return wm::crypto::toText(*plain);
}

} // namespace wendmoor
