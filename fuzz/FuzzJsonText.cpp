// The content JSON reader on any text: whenever the fast reader takes a text, the general reader
// must take it too and read the same document, with every number of the same type and value.

#include "platform/assets/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using nlohmann::json;

/// The document written out whole, number types included (1 and 1.0 differ).
std::string spelled(const json& doc) {
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<json> fast = wm::parseJsonFast(text);
    if (!fast) return 0;
    const json general = json::parse(text, nullptr, false);
    if (general.is_discarded()) {
        std::fprintf(stderr, "the fast reader took text the general reader refuses\n");
        std::abort();
    }
    if (spelled(*fast) != spelled(general)) {
        std::fprintf(stderr, "the readers disagree:\n  fast    %s\n  general %s\n", spelled(*fast).c_str(),
                     spelled(general).c_str());
        std::abort();
    }
    return 0;
}
