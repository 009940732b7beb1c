/*
 * Wraps nettle's Base64 functions, adding only the buffer sizes, the removal of white space and a
 * length check.
 */
#include "platform/crypto/Base64.h"

#include <cctype>
#include <nettle/base64.h>

namespace wm::crypto {

std::string base64Encode(const Bytes& bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    }
    // Padded Base64 comes in groups of four, so "QUI" is refused here; empty text passes and gives
    // no bytes.
    if (compact.size() % 4 != 0) return std::nullopt;
    Bytes out(BASE64_DECODE_LENGTH(compact.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), compact.size(), compact.data())) return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    // The buffer was sized for the longest result; four characters ending in "==" fill only 1 of
    // its 3 bytes.
    out.resize(length);
    return out;
}

} // namespace wm::crypto
