#pragma once
/// JsonText: reads the JSON text of content straight into a document, much faster than the
/// general reader, which keeps every character of every token for its error messages.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace wm {

/// The document `text` holds, exactly as nlohmann::json::parse reads it (numbers of the same
/// type and value, the last of duplicate keys kept). Nothing for text it does not take: bad
/// JSON, and the rare forms it leaves to the general reader (a byte order mark, nesting deeper
/// than 256, a number out of range) — use parseJson for an answer either way.
std::optional<nlohmann::json> parseJsonFast(std::string_view text);

/// The document `text` holds: the fast reader's, else the general reader's; a discarded
/// value when the text is not JSON.
nlohmann::json parseJson(std::string_view text);

} // namespace wm
