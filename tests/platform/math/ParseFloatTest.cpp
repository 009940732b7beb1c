// Whole texts as floats, the same on every standard library.

#include "platform/math/ParseFloat.h"

#include <gtest/gtest.h>
#include <optional>

namespace wm {
namespace {

struct Case {
    const char* text;
    std::optional<float> value;
};

// Text left over at either end makes the whole parse fail, so spaces, a plus sign and a trailing
// letter all give no value.
const Case kCases[] = {
    {"1.5", 1.5f},        {"-2", -2.0f},        {"2e3", 2000.0f},     {"0.25", 0.25f},
    {".5", 0.5f},         {"", std::nullopt},   {" 1", std::nullopt}, {"+1", std::nullopt},
    {"1 ", std::nullopt}, {"1x", std::nullopt}, {"-", std::nullopt},  {"size", std::nullopt},
};

TEST(ParseFloat, ReadsTheWholeTextOrNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFloat(c.text), c.value);
    }
}

TEST(ParseFloat, StopsAtTheViewsEndNotAtTheBuffersEnd) {
    // The view covers "12.5" and the buffer goes on with an x. Reading up to the terminator would
    // take in that x and fail.
    const std::string_view text = std::string_view("12.5x").substr(0, 4);
    EXPECT_EQ(parseFloat(text), 12.5f);
}

} // namespace
} // namespace wm
