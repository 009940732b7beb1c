// wm-synth: writes the game's synthesised sounds as WAV files into a folder.
//   wm-synth <output folder>

#include "SynthSounds.h"
#include "platform/audio/WavFile.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// write may take fewer bytes than offered, so the loop resumes at `done` until the whole buffer is
// out. A result of 0 also counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

/// Temporary file in the same folder, fsync, rename over the target, fsync the folder.
bool writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits beside its target because rename cannot cross file systems.
    const std::string temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // The data is synced before the rename, so after a crash the final name does not point at
    // contents that had not reached the disk.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when writing
    // failed; rename runs only when all before it succeeded.
    if (::close(fd) != 0 || !written || std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. This is best effort: the new file is
    // already in place, so a failure here still returns true.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wm-synth <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "wm-synth: %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    // Stops at the first file that fails; the ones already renamed into place stay.
    for (const auto& sound : wm::synth::synthesiseAll()) {
        const auto file = folder / (sound.name + ".wav");
        if (!writeAtomically(file, wm::encodeWav(sound.clip))) {
            std::fprintf(stderr, "wm-synth: %s: cannot be written\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
