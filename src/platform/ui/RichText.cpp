/*
 * Splits marked-up UTF-8 into characters that carry their resolved style. parseRichText walks the
 * text: at a '<' it offers the span up to the next '>' to applyTag, which either changes the
 * Styles stacks or refuses. Whatever is refused goes through nextCodePoint as ordinary text. Each
 * character then takes the innermost open colour and size, or the caller's values when none is
 * open.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>

namespace wm {
namespace {

/// Decodes one code point at `i`, moving past it.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of continuation bytes; a stray continuation byte
    // gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is refused before the loop could read past it.
    // Only one byte is skipped, so decoding resumes at the very next one.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's own bits: five, four or three of them for one, two or three
    // continuation bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color32 color;
};
constexpr std::array<Named, 12> kNamed{{{"red", {255, 0, 0, 255}},
                                        {"green", {0, 128, 0, 255}},
                                        {"blue", {0, 0, 255, 255}},
                                        {"white", {255, 255, 255, 255}},
                                        {"black", {0, 0, 0, 255}},
                                        {"yellow", {255, 255, 0, 255}},
                                        {"cyan", {0, 255, 255, 255}},
                                        {"magenta", {255, 0, 255, 255}},
                                        {"grey", {128, 128, 128, 255}},
                                        {"gray", {128, 128, 128, 255}},
                                        {"orange", {255, 165, 0, 255}},
                                        {"lime", {0, 255, 0, 255}}}};

/// The style stacks of an open tag set. Fixed depth: deeper tags are shown as text.
struct Styles {
    static constexpr int kDepth = 16;
    std::array<Color32, kDepth> colors{};
    std::array<float, kDepth> sizes{};
    // Bold and italic carry no value, so a count is enough; italicDepth only decides whether a
    // closing tag has an open partner.
    int colorDepth = 0, sizeDepth = 0, boldDepth = 0, italicDepth = 0;
};

/// Applies the tag `tag` (without its angle brackets); false when it is not one we know.
bool applyTag(std::string_view tag, Styles& st) {
    if (tag == "b") return ++st.boldDepth, true;
    // With nothing open this is false before the count is touched, so the depth cannot fall below
    // zero and the tag is shown as text.
    if (tag == "/b") return st.boldDepth > 0 && (--st.boldDepth, true);
    if (tag == "i") return ++st.italicDepth, true;
    if (tag == "/i") return st.italicDepth > 0 && (--st.italicDepth, true);
    if (tag == "/color") return st.colorDepth > 0 && (--st.colorDepth, true);
    if (tag == "/size") return st.sizeDepth > 0 && (--st.sizeDepth, true);
    // At full depth this test fails and control falls to the last return, which keeps the index
    // below kDepth.
    if (tag.starts_with("color=") && st.colorDepth < Styles::kDepth) {
        Color32 c;
        if (!parseTagColor(tag.substr(6), c)) return false;
        st.colors[static_cast<std::size_t>(st.colorDepth++)] = c;
        return true;
    }
    if (tag.starts_with("size=") && st.sizeDepth < Styles::kDepth) {
        const std::string_view v = tag.substr(5);
        float size = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The number must use up the whole value: 12px is refused, and so are 0 and negative
        // sizes.
        if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return false;
        st.sizes[static_cast<std::size_t>(st.sizeDepth++)] = size;
        return true;
    }
    return false;
}

} // namespace

bool parseTagColor(std::string_view v, Color32& out) {
    // The length test keeps a lone quote, which is both front and back, from making size() - 2
    // wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Six digits leave the preset alpha of 255: #FF8000 gives 255, 128, 0, 255.
        std::array<std::uint8_t, 4> ch{0, 0, 0, 255};
        for (std::size_t k = 0; k < (v.size() - 1) / 2; ++k) {
            const int hi = hexDigit(v[1 + 2 * k]), lo = hexDigit(v[2 + 2 * k]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        // Written only once all digits have passed, so a failed parse leaves the caller's colour
        // as it was.
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    // Names must match exactly, so "Red" is not found.
    for (const Named& n : kNamed) {
        if (n.name == v) {
            out = n.color;
            return true;
        }
    }
    return false;
}

void parseRichText(std::string_view text, bool rich, float size, Color32 color,
                   std::vector<StyledChar>& out) {
    out.clear();
    Styles st;
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // A refused tag costs only its '<': the scan goes on with the next character, so a
            // real tag further inside the refused span is still found.
            if (close != std::string_view::npos && applyTag(text.substr(i + 1, close - i - 1), st)) {
                i = close + 1;
                continue;
            }
        }
        StyledChar c;
        c.codePoint = nextCodePoint(text, i);
        // The depth counts open tags, so the innermost value sits at depth - 1.
        c.size = st.sizeDepth > 0 ? st.sizes[static_cast<std::size_t>(st.sizeDepth - 1)] : size;
        c.color = st.colorDepth > 0 ? st.colors[static_cast<std::size_t>(st.colorDepth - 1)] : color;
        c.color.a = static_cast<std::uint8_t>(c.color.a * color.a / 255);
        c.bold = st.boldDepth > 0;
        out.push_back(c);
    }
}

} // namespace wm
