/*
 * Reads audio containers from JSON and checks both outcomes: the values of a good document,
 * defaults included, and the exact complaint about a bad one. The tests start from the same small
 * document; the error test spoils one value at a time in a fresh copy, so each message can have
 * only one cause. An error text starts with the source name handed to fromJson, then gives the
 * path to the value, then the reason.
 */
#include "platform/audio/AudioContainer.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using nlohmann::json;

// What is left out matters as much as what is there: "Sound" has no volume, and "beep" has no
// volume and no loop. The defaults test relies on these gaps, so filling them in would make it
// prove nothing.
json goodDoc() {
    return json::parse(R"({
      "categories": [ { "name": "Music", "volume": 80 }, { "name": "Sound" } ],
      "items": [
        { "name": "bg", "clip": "Audio/bg", "category": "Music", "volume": 0.5, "loop": true },
        { "name": "beep", "clip": "Audio/beep", "category": "Sound", "pitch": 1.5 } ] })");
}

TEST(AudioContainer, ReadsItemsAndCategoriesWithDefaults) {
    std::string error;
    const auto c = AudioContainer::fromJson(goodDoc(), "test", error);
    ASSERT_TRUE(c) << error;
    EXPECT_FLOAT_EQ(c->category("Music")->volume, 80);
    EXPECT_FLOAT_EQ(c->category("Sound")->volume, 100);
    const AudioItemDef* bg = c->item("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->clip, "Audio/bg");
    EXPECT_TRUE(bg->loop);
    EXPECT_FLOAT_EQ(bg->volume, 0.5f);
    EXPECT_FLOAT_EQ(c->item("beep")->pitch, 1.5f);
    EXPECT_FALSE(c->item("beep")->loop);
    EXPECT_FLOAT_EQ(c->item("beep")->volume, 1.0f);
    EXPECT_EQ(c->item("nope"), nullptr);
}

TEST(AudioContainer, ErrorsNameTheSourceAndThePath) {
    struct Case {
        const char* pointer; // JSON pointer of the spoiled value
        json value;
        const char* expected;
    };
    // When a name is given twice, the later entry is blamed: renaming items[0] to "beep" is
    // reported at items[1], where the second "beep" is met.
    const Case cases[] = {
        {"/items/1/category", "Voice", "test: items[1]: category: no category \"Voice\""},
        {"/items/0/name", "beep", "test: items[1]: name: \"beep\" appears twice"},
        {"/items/1/clip", "", "test: items[1]: clip: empty"},
        {"/items/1/clip", 3, "test: items[1]: clip: expected a text"},
        {"/items/0/loop", "yes", "test: items[0]: loop: expected true or false"},
        {"/items/0/volume", -1, "test: items[0]: volume: -1 is negative"},
        {"/items/1/pitch", 0, "test: items[1]: pitch: 0 is not positive"},
        {"/categories/0/volume", 101, "test: categories[0]: volume: 101 is outside"},
        {"/categories/1/name", "Music", "test: categories[1]: name: \"Music\" appears twice"},
        {"/items", json::object(), "test: items: expected a list"},
        {"/items/1/clip", "../../etc/passwd", "test: items[1]: clip: must be a relative key"},
    };
    for (const Case& c : cases) {
        json doc = goodDoc();
        doc[json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(AudioContainer::fromJson(doc, "test", error)) << c.pointer;
        // rfind with start 0 matches only at the very beginning, so the expected text is a prefix
        // and the message may go on after it, as with "101 is outside".
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.pointer << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(AudioContainer::fromJson(json::array(), "test", error));
    EXPECT_EQ(error, "test: expected an object");
    // Writing through a pointer can replace a value but not remove its key, so the missing key
    // gets its own case after the table.
    json missing = goodDoc();
    missing["items"][0].erase("clip");
    EXPECT_FALSE(AudioContainer::fromJson(missing, "test", error));
    EXPECT_EQ(error, "test: items[0]: clip: missing");
}

} // namespace
} // namespace wm
