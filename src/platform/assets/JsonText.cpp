/*
 * Turns JSON text into a document in one forward pass and leaves whatever it turns down to the
 * nlohmann reader. A Reader moves a single cursor over the text: document starts value, which
 * picks a method by the first character, and object and array call value again for what they hold.
 * Each result is written straight into its final place in the tree, so nothing is copied upwards.
 * A false from any step travels up unchanged to parseJsonFast, which drops the half-built tree;
 * parseJson then reads the same text again from the start.
 */
#include "platform/assets/JsonText.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace wm {
namespace {

using json = nlohmann::json;

/// Nesting this deep is left to the general reader, which keeps its own stack.
constexpr int kDeepest = 256;

// Each reading method starts with at_ on the first character of its form and, on success, leaves
// it just past the last. After a false the cursor and `out` may be anywhere, which is fine because
// no caller backtracks.
class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Anything but space after the value fails the text: "1 2" reads 1, then stops at the 2 short
    // of end_. Empty text fails in value.
    bool document(json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return at_ == end_;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    // The length is compared first so that the view never reaches past end_. For "truex" this
    // succeeds, and the x then fails in the caller, which expects a comma, a bracket or the end.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // `depth` counts the containers around this value. The outermost bracket is passed 1, so 256
    // nested brackets are taken and the 257th is refused, which bounds the recursion on the call
    // stack.
    bool value(json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            // An empty string goes into the tree first, so that the characters are appended in
            // place instead of being copied from a temporary.
            out = json::string_t();
            return string(out.get_ref<json::string_t&>());
        }
        case 't':
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default:
            // Any other character lands here too; number refuses what does not start with a digit
            // or a minus.
            return number(out);
        }
    }

    bool object(json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_; // {
        out = json::object();
        json::object_t& members = out.get_ref<json::object_t&>();
        skipSpace();
        // The empty object is settled before the loop. Inside it a key must follow each comma, so
        // {"a":1,} fails on the closing brace.
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        std::string key;
        for (;;) {
            if (at_ == end_ || *at_ != '"') return false;
            // try_emplace moves the key away when it is new and leaves it alone when it is a
            // repeat; clearing gives string, which appends, an empty start in both cases.
            key.clear();
            if (!string(key)) return false;
            skipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            skipSpace();
            // A repeated key keeps its place and takes the later value.
            json& slot = members.try_emplace(std::move(key)).first->second;
            if (!value(slot, depth)) return false;
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            skipSpace();
        }
    }

    bool array(json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_; // [
        out = json::array();
        json::array_t& items = out.get_ref<json::array_t&>();
        skipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            // The element is added as null and filled in place. The reference from back() holds
            // during the nested call, as this array does not grow until value returns.
            items.emplace_back();
            if (!value(items.back(), depth)) return false;
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            skipSpace();
        }
    }

    static bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return c >= low && c <= high;
    }

    /// One well-formed UTF-8 sequence of two to four bytes, copied.
    bool multibyte(std::string& out) {
        // A byte past the end reads as 0, which lies outside every continuation range, so a
        // sequence cut off by the end of the text fails.
        const auto byte = [&](std::ptrdiff_t i) {
            return at_ + i < end_ ? static_cast<unsigned char>(at_[i]) : static_cast<unsigned char>(0);
        };
        const unsigned char lead = byte(0);
        int length = 0;
        bool ok = false;
        // C0 and C1 could only begin overlong forms of ASCII, so they are no lead bytes; a stray
        // continuation byte matches no branch either and leaves `ok` false.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            ok = continuation(byte(1));
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would encode a surrogate, D800 to DFFF.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
            ok = continuation(byte(1), low, high) && continuation(byte(2));
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would
            // pass 10FFFF, the last code point.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
            ok = continuation(byte(1), low, high) && continuation(byte(2)) && continuation(byte(3));
        }
        if (!ok) return false;
        out.append(at_, static_cast<std::size_t>(length));
        at_ += length;
        return true;
    }

    // Reads exactly four hex digits, four bits each, in either case: "00e9" gives 0xE9.
    bool hex4(std::uint32_t& out) {
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // Splits a code point into six-bit groups behind a lead byte that tells the length. 0xE9
    // becomes C3 A9: E9 >> 6 is 3, and E9 & 3F is 29. Surrogates must not get here; escape joins
    // or refuses them first.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Starts just after the backslash, with the character that names the escape.
    bool escape(std::string& out) {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out.push_back(c);
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false; // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits. For D83D DE00, 3D << 10 is F400 and the low half adds
            // 200, so with 10000 the result is 1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    /// A string from its opening quote; `out` gets its characters.
    bool string(std::string& out) {
        ++at_; // "
        for (;;) {
            // Plain ASCII is gathered into a run and appended in one call; only quotes,
            // backslashes, control characters and bytes from 0x80 up end it. The run may be empty,
            // as between two escapes.
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false; // a control character must be escaped
            if (c == '\\') {
                ++at_;
                if (!escape(out)) return false;
            } else if (!multibyte(out)) {
                return false;
            }
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar by hand before converting, because strtod alone would also take
    // forms such as "inf" or hex.
    bool number(json& out) {
        const char* start = at_;
        bool negative = false;
        bool whole = true;
        if (at_ != end_ && *at_ == '-') {
            negative = true;
            ++at_;
        }
        if (at_ == end_ || !digit(*at_)) return false;
        // A leading zero ends the whole part, so "01" reads as 0 and the 1 left over fails in the
        // caller.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && digit(*at_))
                ++at_;
        }
        if (at_ != end_ && *at_ == '.') {
            // A fraction or an exponent makes a double even when the value is integral, as in 1.0
            // or 1e2.
            whole = false;
            ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_))
                ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_))
                ++at_;
        }
        // The general reader's conversions, so that every number comes out the same: whole
        // numbers as unsigned (or, with a sign, signed) 64-bit integers while they fit, the
        // rest as the nearest double.
        char buffer[64];
        const auto length = static_cast<std::size_t>(at_ - start);
        std::string longer;
        const char* token = buffer;
        // The strto functions need a terminated string, which a view is not. Tokens up to 63
        // characters fit the buffer with their terminator; longer ones take the heap.
        if (length < sizeof buffer) {
            std::string_view(start, length).copy(buffer, length);
            buffer[length] = '\0';
        } else {
            longer.assign(start, length);
            token = longer.c_str();
        }
        char* stop = nullptr;
        if (whole) {
            // strtoll and strtoull set errno on overflow but do not reset it on success, so an old
            // value would look like a failure.
            errno = 0;
            if (negative) {
                const long long v = std::strtoll(token, &stop, 10);
                if (errno == 0 && stop == token + length) {
                    out = static_cast<json::number_integer_t>(v);
                    return true;
                }
            } else {
                const unsigned long long v = std::strtoull(token, &stop, 10);
                if (errno == 0 && stop == token + length) {
                    out = static_cast<json::number_unsigned_t>(v);
                    return true;
                }
            }
        }
        // Cleared again because a whole number too big for 64 bits arrives here with errno set:
        // 18446744073709551616 fails in strtoull and must still become a double.
        errno = 0;
        const double v = std::strtod(token, &stop);
        // Out of range either way is the general reader's to judge.
        if (errno != 0 || stop != token + length) return false;
        out = v;
        return true;
    }

    const char* at_;
    const char* end_;
};

/// strtod reads a decimal point as the locale spells it; content spells it '.'.
bool pointIsDot() {
    const std::lconv* conventions = std::localeconv();
    return conventions && conventions->decimal_point && conventions->decimal_point[0] == '.' &&
           conventions->decimal_point[1] == '\0';
}

} // namespace

std::optional<json> parseJsonFast(std::string_view text) {
    // With a comma as the decimal point strtod would stop at the dot of "1.5". The locale can
    // change while the program runs, so it is asked on each call.
    if (!pointIsDot()) return std::nullopt;
    json doc;
    Reader reader(text);
    if (!reader.document(doc)) return std::nullopt;
    return doc;
}

json parseJson(std::string_view text) {
    if (std::optional<json> doc = parseJsonFast(text)) return std::move(*doc);
    // No callback and no exceptions: bad text gives a discarded value.
    return json::parse(text, nullptr, false);
}

} // namespace wm
