#pragma once
/// RichText: a label's text as characters with their style. The tags: <color=#RRGGBB>,
/// <color=#RRGGBBAA> or <color=name> … </color>, <size=N> … </size>, <b> … </b> and
/// <i> … </i> (accepted, drawn upright). Tags nest; a tag that is not one of these, or is not
/// closed by '>', is shown as it stands, and so is a closing tag with nothing open.

#include "platform/ui/VertexHelper.h"

#include <string_view>
#include <vector>

namespace wm {

struct StyledChar {
    char32_t codePoint = 0;
    float size = 0;
    Color32 color;
    bool bold = false;
};

/// Appends the styled characters of UTF-8 `text` to `out` (cleared first). Without `rich`
/// tags are plain text. A malformed UTF-8 byte stands for U+FFFD.
void parseRichText(std::string_view text, bool rich, float size, Color32 color, std::vector<StyledChar>& out);
/// A colour by name or "#RRGGBB(AA)"; false when it is neither.
bool parseTagColor(std::string_view value, Color32& out);

} // namespace wm
