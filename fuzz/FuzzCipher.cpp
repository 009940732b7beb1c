// The record cipher and Base64 on any bytes: deciphering damaged text never fails other than by
// answering nothing, and whatever is enciphered deciphers to itself.

#include "data/DesCode.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Bytes.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

// The cipher keeps its vector in the stored settings: a data folder of its own keeps the
// machine's untouched.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wm::log::setEcho(false);
    char folder[] = "/tmp/wm-fuzz-cipher-XXXXXX";
    if (::mkdtemp(folder)) wm::setDataDir(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    // The first eight bytes are the key, the rest the text.
    const std::string_view key(reinterpret_cast<const char*>(data), 8);
    const std::string_view text(reinterpret_cast<const char*>(data) + 8, size - 8);

    (void)wendmoor::DesCode::DecryptDES(text, key);
    if (const std::optional<wm::crypto::Bytes> bytes = wm::crypto::base64Decode(text)) {
        const std::string again = wm::crypto::base64Encode(*bytes);
        if (wm::crypto::base64Decode(again) != bytes) std::abort();
    }
    if (const std::optional<std::string> cipher = wendmoor::DesCode::EncryptDES(text, key)) {
        const std::optional<std::string> plain = wendmoor::DesCode::DecryptDES(*cipher, key);
        if (plain != std::optional<std::string>(std::string(text))) std::abort();
    }
    return 0;
}
