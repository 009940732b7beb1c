/*
 * Computes MD5 with nettle in one pass and spells the digest as text.
 */
#include "platform/crypto/Md5.h"

#include <nettle/md5.h>

namespace wm::crypto {

Md5Digest md5(std::string_view data) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
    Md5Digest digest{};
    md5_digest(&ctx, digest.size(), digest.data());
    return digest;
}

std::string md5Hex(std::string_view data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : md5(data)) {
        // The high half comes first, so 0x3F becomes "3f" and small bytes keep their leading zero.
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

} // namespace wm::crypto
