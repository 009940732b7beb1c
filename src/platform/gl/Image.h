#pragma once
/// Image: RGBA8 pixels, rows from the top, and the PNG files the renderer tests and screenshots use.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wm::gl {

struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, row 0 at the top.
    std::vector<std::uint8_t> rgba;

    bool valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

/// Writes a PNG atomically (temporary file in the same folder, fsync, rename). False, with a
/// logged error naming the file, when the image is invalid or the file cannot be written.
bool writePng(const std::string& path, const Image& image);
/// Reads a PNG as RGBA8; nothing, with a logged error naming the file, when it cannot.
std::optional<Image> readPng(const std::string& path);

/// How two images differ: pixels whose largest channel difference exceeds the tolerance.
struct ImageDifference {
    bool sameSize = false;
    int pixelsOver = 0;
    int largestDelta = 0;
    /// Black where within tolerance, red scaled by the difference where not.
    Image map;
};
ImageDifference compareImages(const Image& expected, const Image& actual, int tolerance);

} // namespace wm::gl
