/*
 * Writes, reads and compares RGBA8 images. Writing encodes the whole PNG in memory before touching
 * the disk, then replaces the target in one rename, so a failure before that leaves an existing
 * file as it was. Reading converts whatever the decoder accepts to four channels. Comparing yields
 * counts together with a picture of where two images differ.
 */
#include "platform/gl/Image.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wm::gl {
namespace {

// The encoder's output callback; context is the vector that writePng passes. Appending keeps the
// result right however the output is split.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A result of 0
// counts as failure too, or the loop could spin forever.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is an entry in the folder, so the folder needs its own fsync to survive a crash.
// Failures are ignored, as the file is already in place. A bare file name has an empty parent,
// meaning the current folder.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// Temporary file beside the target, flushed to disk, then renamed over it.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path target(path);
    // mkstemp overwrites the six X's in place with a unique ending. Staying beside the target
    // keeps both on one file system, which rename needs.
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; images are ordinary readable files.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Closed whether or not writing worked, so the descriptor does not leak; an error reported
    // only at close still stops the rename.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace

bool writePng(const std::string& path, const Image& image) {
    if (!image.valid()) {
        log::error("{}: cannot write an image of {}x{} with {} bytes", path, image.width, image.height,
                   image.rgba.size());
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        log::error("{}: PNG encoding failed", path);
        return false;
    }
    if (!writeFileAtomically(path, png)) {
        log::error("{}: cannot write the file", path);
        return false;
    }
    return true;
}

std::optional<Image> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("{}: cannot open the file", path);
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, with alpha 255 where it has none;
    // channels receives the file's own count and is not used.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        log::error("{}: not a readable image ({})", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image{width, height, {}};
    // Widening before the multiplication keeps the size out of int arithmetic. The pixels are
    // copied because the decoder's buffer must go back through stbi_image_free.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

ImageDifference compareImages(const Image& expected, const Image& actual, int tolerance) {
    ImageDifference result;
    result.sameSize = expected.valid() && actual.valid() && expected.width == actual.width &&
                      expected.height == actual.height;
    // The counts are still 0 here, so callers must check sameSize before taking pixelsOver == 0 as
    // a match.
    if (!result.sameSize) return result;
    result.map = Image{actual.width, actual.height, std::vector<std::uint8_t>(actual.rgba.size(), 0)};
    for (std::size_t p = 0; p < actual.rgba.size(); p += 4) {
        int delta = 0;
        for (std::size_t c = 0; c < 4; ++c)
            delta = std::max(delta, std::abs(int(expected.rgba[p + c]) - int(actual.rgba[p + c])));
        // Taken before the tolerance test, so it also reports differences that were accepted.
        result.largestDelta = std::max(result.largestDelta, delta);
        result.map.rgba[p + 3] = 255;
        if (delta > tolerance) {
            ++result.pixelsOver;
            // Starting at 64 keeps small differences visible: a delta of 10 gives 104, and from 48
            // upwards the red stays at 255.
            result.map.rgba[p] = static_cast<std::uint8_t>(std::min(255, 64 + delta * 4));
        }
    }
    return result;
}

} // namespace wm::gl
