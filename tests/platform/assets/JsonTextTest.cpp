#include "platform/assets/JsonText.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace wm {
namespace {

using nlohmann::json;

/// Equal values of equal types all the way down: json's == takes 5 and 5u and 5.0 for one number.
::testing::AssertionResult sameDocument(const json& a, const json& b, const std::string& where = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << where << ": " << a.type_name() << " " << a.dump() << " vs "
                                             << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": member counts differ";
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << where << ": keys differ";
            if (auto r = sameDocument(*ia, *ib, where + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (auto r = sameDocument(a[i], b[i], where + "[" + std::to_string(i) + "]"); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit, so that -0.0 and 0.0 differ.
        const double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure() << where << ": " << a.dump() << " vs " << b.dump();
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << where << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonText, ReadsWhatTheGeneralReaderReads) {
    const char* texts[] = {
        R"({"name": "Gate", "active": true, "tag": null, "children": [], "components": {}})",
        "  [1, [2, [3, []]], {\"a\": {\"b\": {}}}]\r\n\t",
        // Numbers: the type follows the text, integers while they fit, doubles past that.
        "[0, -0, 12, -12, 1.5, -1.25e-3, 1E2, 2e+2, 0.1, 1e-300, -0.0, 123456789.123456789]",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[99999999999999999999999999999999999999999999999999999999999999999999999999999999]",
        // Strings: every escape, a surrogate pair, raw UTF-8 of two to four bytes, an escaped zero.
        R"(["\"\\\/\b\f\n\r\t", "caf\u00e9", "\ud83d\ude00", "\u0000x", "\u20AC"])",
        "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\", \"\xF4\x8F\xBF\xBF\"]",
        // A repeated key keeps its first place and its last value.
        R"({"b": 1, "a": 2, "b": [3], "c": {"x": 1, "x": 2}})",
        "\"just a string\"",
        "-7",
        "false",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::optional<json> fast = parseJsonFast(text);
        ASSERT_TRUE(fast.has_value());
        EXPECT_TRUE(sameDocument(*fast, json::parse(text)));
    }
}

TEST(JsonText, ReadsEveryContentFileAsTheGeneralReaderDoes) {
    const std::filesystem::path root = std::filesystem::path(WM_SOURCE_DIR) / "content";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        const json general = json::parse(text.str(), nullptr, false);
        const std::optional<json> fast = parseJsonFast(text.str());
        ASSERT_EQ(fast.has_value(), !general.is_discarded());
        if (fast) {
            EXPECT_TRUE(sameDocument(*fast, general));
        }
        ++files;
    }
    EXPECT_GT(files, 0) << "no content found under " << root;
}

TEST(JsonText, RefusesWhatIsNotJson) {
    const char* texts[] = {
        "", "   ", "{", "[1,]", "{\"a\": 1,}", "{\"a\" 1}", "{a: 1}", "[1 2]", "1 2", "01", "1.", ".5", "-",
        "+1", "1e", "tru", "nul", "NaN", "[Infinity]", "'a'", "\"open", "\"\\x\"", "\"\\u12G4\"", "\"a\nb\"",
        // Ill-formed UTF-8: overlong, a lone continuation, a surrogate's bytes, past U+10FFFF, cut short.
        "\"\xC0\x80\"", "\"\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"",
        // Surrogates that do not pair.
        "\"\\udc00\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "[1]x"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseJsonFast(text).has_value());
        EXPECT_TRUE(parseJson(text).is_discarded());
    }
}

TEST(JsonText, LeavesRareFormsToTheGeneralReader) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string texts[] = {
        "\xEF\xBB\xBF{\"a\": 1}", // a byte order mark
        deep,
        "[1e-400]", // below the smallest double: the general reader takes it as it rounds
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 16));
        EXPECT_FALSE(parseJsonFast(text).has_value());
        const json general = json::parse(text, nullptr, false);
        ASSERT_FALSE(general.is_discarded());
        EXPECT_TRUE(sameDocument(parseJson(text), general));
    }
    // Past the largest double the general reader refuses the number too.
    EXPECT_TRUE(parseJson("[1e400]").is_discarded());
}

} // namespace
} // namespace wm
