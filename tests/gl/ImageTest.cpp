/*
 * Tests writing, reading and comparing images. The file tests send a gradient through writePng and
 * readPng in a folder of their own, then feed both functions bad paths and bad data. The
 * comparison test changes a single byte of a copy and checks what compareImages counts.
 */
#include "platform/gl/Image.h"

#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wm::gl {
namespace {

namespace fs = std::filesystem;

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test, emptied first, keeps old files from satisfying a check and makes
        // counting its entries meaningful.
        folder_ = fs::path(WM_BINARY_DIR) / "image-test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    fs::path folder_;
};

// Red follows the column and green the row, so flipped rows or swapped axes change the bytes:
// pixel (4, 2) is 160, 120, 7, 251. Alpha varies too, which shows whether it survives the file.
Image gradient(int width, int height) {
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(),
                              {std::uint8_t(x * 40), std::uint8_t(y * 60), 7, std::uint8_t(255 - x)});
    return image;
}

TEST_F(ImageFiles, PngKeepsEveryPixelAndRowOrderAndLeavesNoTemporaryFile) {
    const Image original = gradient(5, 3);
    const std::string path = (folder_ / "g.png").string();
    ASSERT_TRUE(writePng(path, original));
    const auto back = readPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->rgba, original.rgba);
    int files = 0;
    // Anything writePng leaves beside g.png raises the count above 1.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ImageFiles, RewritingReplacesTheOldImage) {
    const std::string path = (folder_ / "g.png").string();
    ASSERT_TRUE(writePng(path, gradient(4, 4)));
    // The second image has another shape, so leftovers of the first would show in the size.
    ASSERT_TRUE(writePng(path, gradient(2, 6)));
    const auto back = readPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->height, 6);
}

TEST_F(ImageFiles, FailuresNameTheFile) {
    LogCapture log;
    const std::string missingFolder = (folder_ / "no" / "such" / "x.png").string();
    EXPECT_FALSE(writePng(missingFolder, gradient(2, 2)));
    EXPECT_TRUE(log.contains(missingFolder));

    Image broken = gradient(2, 2);
    // A 2 x 2 image needs 16 bytes and now has 15. The write must fail and leave no file under
    // that name.
    broken.rgba.pop_back();
    const std::string brokenPath = (folder_ / "broken.png").string();
    EXPECT_FALSE(writePng(brokenPath, broken));
    EXPECT_FALSE(fs::exists(brokenPath));

    const std::string notPng = (folder_ / "text.png").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // readPng opens it.
    std::ofstream(notPng) << "not an image";
    EXPECT_FALSE(readPng(notPng).has_value());
    EXPECT_TRUE(log.contains(notPng));
    EXPECT_FALSE(readPng((folder_ / "absent.png").string()).has_value());
}

TEST(CompareImages, CountsPixelsBeyondTheToleranceOnAnyChannel) {
    const Image a = gradient(4, 4);
    struct Case {
        const char* what;
        std::size_t byte;
        int change;
        int tolerance;
        int expectedOver;
    };
    // The byte index is pixel * 4 + channel: 4 * 9 + 2 = 38 is the blue of pixel 9. With tolerance
    // 3 a change of 3 passes and one of 4 counts.
    const Case cases[] = {
        {"identical", 0, 0, 0, 0},
        {"red within tolerance", 0, 3, 3, 0},
        {"red just over", 0, 4, 3, 1},
        {"alpha counts too", 3, -10, 3, 1},
        {"blue of a later pixel", 4 * 9 + 2, 20, 5, 1},
    };
    for (const Case& c : cases) {
        Image b = a;
        // A new case must keep the sum within 0 to 255. If the byte wrapped, the largest
        // difference would no longer equal the change.
        b.rgba[c.byte] = static_cast<std::uint8_t>(b.rgba[c.byte] + c.change);
        const ImageDifference d = compareImages(a, b, c.tolerance);
        EXPECT_TRUE(d.sameSize) << c.what;
        EXPECT_EQ(d.pixelsOver, c.expectedOver) << c.what;
        EXPECT_EQ(d.largestDelta, std::abs(c.change)) << c.what;
        if (c.expectedOver) {
            // Integer division rounds down to the pixel's first byte, 38 / 4 * 4 = 36, so the mark
            // is looked for in red whichever channel changed.
            EXPECT_GT(d.map.rgba[c.byte / 4 * 4], 0) << c.what;
        }
    }
    EXPECT_FALSE(compareImages(a, gradient(4, 3), 0).sameSize);
    EXPECT_FALSE(compareImages(a, Image{}, 0).sameSize);
}

} // namespace
} // namespace wm::gl
