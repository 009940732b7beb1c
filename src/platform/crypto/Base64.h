#pragma once
/// Base64 text of bytes (the standard alphabet with "=" padding).

#include "platform/crypto/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace wm::crypto {

std::string base64Encode(const Bytes& bytes);
/// Decodes `text`, ignoring white space (such as a file's trailing line break). Nothing when the
/// rest is not whole, correctly padded Base64.
std::optional<Bytes> base64Decode(std::string_view text);

} // namespace wm::crypto
