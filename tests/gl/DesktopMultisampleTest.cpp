// How the desktop game draws: multisampling, the scene's render scale and edge smoothing, each
// chosen by the device class unless the command line sets it, carried through to the picture
// the app draws offscreen.

#include "desktop/Multisampling.h"
#include "desktop/RenderQuality.h"
#include "platform/gl/Image.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace wendmoor::desktop {
namespace {

TEST(Multisampling, TheCommandLineWinsElseTheDeviceClassChooses) {
    struct Case {
        std::optional<int> requested;
        DeviceQualityLevel level;
        int samples;
    };
    // A requested 0 is a real choice and differs from no request: on a High device it must give 0
    // samples, where nullopt gives 4. Testing the number instead of the optional would lose that
    // difference.
    const Case cases[] = {
        {std::nullopt, DeviceQualityLevel::Low, 0},
        {std::nullopt, DeviceQualityLevel::Middle, 4},
        {std::nullopt, DeviceQualityLevel::High, 4},
        // Not classified yet: as today's picture.
        {std::nullopt, DeviceQualityLevel::Null, 4},
        {0, DeviceQualityLevel::High, 0},
        {2, DeviceQualityLevel::Low, 2},
        {8, DeviceQualityLevel::Middle, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multisampleCount(c.requested, c.level), c.samples)
            << (c.requested ? *c.requested : -1) << " at level " << int(c.level);
}

// Each option falls back on its own, so setting one leaves the others to the device class. A Low
// device given only a scale of 0.75 still gets the sharp stretch.
TEST(RenderQuality, TheCommandLineWinsElseALowDeviceDrawsTheSceneSmaller) {
    struct Case {
        std::optional<float> scale;
        std::optional<bool> smooth;
        std::optional<bool> sharp;
        DeviceQualityLevel level;
        float usedScale;
        bool usedSmooth;
        bool usedSharp;
        /// The pixel height small round meshes are made coarser for, on a 1920 pixel target.
        float detailHeight;
    };
    // On Low and Middle the detail height follows the scaled scene, not the window: 0.75 * 1920 =
    // 1440, and 1920 at full scale. High and Null give 0 whatever the scale, as the 0.6 row shows.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, DeviceQualityLevel::Low, kLowRenderScale, false, true,
         960},
        {std::nullopt, std::nullopt, std::nullopt, DeviceQualityLevel::Middle, 1, false, false, 1920},
        {std::nullopt, std::nullopt, std::nullopt, DeviceQualityLevel::High, 1, false, false, 0},
        {std::nullopt, std::nullopt, std::nullopt, DeviceQualityLevel::Null, 1, false, false, 0},
        {0.75f, std::nullopt, std::nullopt, DeviceQualityLevel::Low, 0.75f, false, true, 1440},
        {std::nullopt, true, std::nullopt, DeviceQualityLevel::Low, kLowRenderScale, true, true, 960},
        {std::nullopt, std::nullopt, false, DeviceQualityLevel::Low, kLowRenderScale, false, false, 960},
        {0.6f, true, true, DeviceQualityLevel::High, 0.6f, true, true, 0},
        // Out of range values are brought into it.
        {0.1f, std::nullopt, std::nullopt, DeviceQualityLevel::High, wm::gl::kMinRenderScale, false, false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("scale {} at level {}", c.scale.value_or(-1), int(c.level)));
        const wm::gl::SceneQuality quality = sceneQuality(c.scale, c.smooth, c.sharp, c.level);
        EXPECT_EQ(quality.renderScale, c.usedScale);
        EXPECT_EQ(quality.smoothEdges, c.usedSmooth);
        EXPECT_EQ(quality.sharpStretch, c.usedSharp);
        EXPECT_EQ(detailPixelHeight(c.level, quality, 1920), c.detailHeight);
    }
}

#ifdef WM_DESKTOP_BIN

// The exit code by which the app reports that it could not get an offscreen context. The picture
// tests skip on it, and the refusal tests must tell it apart from a refusal.
constexpr int kNoContext = 77;

/// Runs the app offscreen to the frame the hero stands ready (3D edges against the sky and
/// ground) with `extra` options; the exit code and, when it wrote one, the picture.
struct Shot {
    // Stays -1 when the app did not exit normally, for example when a signal ended it, so such a
    // run fails the checks for 0.
    int exitCode = -1;
    std::optional<wm::gl::Image> image;
};

// The name keys the data folder, the picture and the log, so shots compared with each other need
// their own names. A settings record, when given, is in the data folder before the app starts,
// which is how a test picks the device class without an option.
Shot play(const std::string& name, const std::string& extra, const std::string& settingsRecord = "",
          int frames = 47) {
    const std::filesystem::path folder = std::filesystem::path(WM_BINARY_DIR) / "msaa-shots";
    const std::filesystem::path data = folder / (name + "-data");
    const std::filesystem::path shot = folder / (name + ".png");
    // Leftovers must go first: an old picture would pass for this run's output, and old data could
    // carry settings or progress into it.
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the record is fully written
    // before the command runs.
    if (!settingsRecord.empty()) std::ofstream(data / "PlayerSettingData") << settingsRecord;
    const std::string command = fmt::format(
        "'{}' --width 216 --height 384 --seed 1 --bot good --frames {} {} --data-dir '{}' --screenshot '{}' "
        "> '{}' 2>&1",
        WM_DESKTOP_BIN, frames, extra, data.string(), shot.string(), (folder / (name + ".log")).string());
    const int status = std::system(command.c_str());
    Shot result;
    // std::system returns a wait status, not the exit code, so the code has to be unpacked, and it
    // is only meaningful after a normal exit.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // The picture is looked for whatever the exit code was, so the refusal tests can check that
    // none was written.
    if (std::filesystem::exists(shot)) result.image = wm::gl::readPng(shot.string());
    return result;
}

std::string settingsAt(DeviceQualityLevel level) {
    // Doubled braces are fmt's escape for literal ones. In the closing run of three, the first
    // ends the placeholder for the level and the other two print as one brace.
    return fmt::format(R"({{"SoundOn":true,"MusicOn":true,"ShakeOn":true,"JoyStickOn":true,)"
                       R"("SoundVolume":100.0,"MusicVolume":100.0,"QualityLevel":{}}})",
                       int(level));
}

TEST(Multisampling, TheOptionAndTheDeviceClassReachThePicture) {
    const Shot off = play("off", "--msaa 0");
    // One probe is enough: the remaining shots run on the same machine, so they are only started
    // once a context is known to be available.
    if (off.exitCode == kNoContext) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    const Shot four = play("four", "--msaa 4");
    const Shot lowDevice = play("low", "", settingsAt(DeviceQualityLevel::Low));
    const Shot highDevice = play("high", "", settingsAt(DeviceQualityLevel::High));
    const Shot lowForcedOn = play("low-forced", "--msaa 4", settingsAt(DeviceQualityLevel::Low));
    // The images are optionals dereferenced below, so a shot without one has to end the test here.
    for (const Shot* shot : {&off, &four, &lowDevice, &highDevice, &lowForcedOn}) {
        ASSERT_EQ(shot->exitCode, 0);
        ASSERT_TRUE(shot->image);
    }
    // Without multisampling the edges are hard, so the pictures differ.
    EXPECT_NE(off.image->rgba, four.image->rgba);
    EXPECT_EQ(lowDevice.image->rgba, off.image->rgba);
    EXPECT_EQ(highDevice.image->rgba, four.image->rgba);
    EXPECT_EQ(lowForcedOn.image->rgba, four.image->rgba);
}

TEST(RenderQuality, TheOptionsAndTheDeviceClassReachThePicture) {
    // The hero stands ready on the road: the 3D scene fills most of the picture.
    const auto shot = [](const std::string& name, const std::string& extra, const std::string& record = "") {
        return play(name, extra, record, 122);
    };
    // The reference for the scale comparisons, with multisampling and smoothing off so that they
    // cannot blur the differences being looked for.
    const Shot full = shot("scale-full", "--msaa 0 --render-scale 1 --edge-smoothing off");
    if (full.exitCode == kNoContext) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    // The next two shots each add one option to this one, so a difference in the picture can only
    // come from that option.
    const Shot half = shot("scale-half", "--msaa 0 --render-scale 0.5 --edge-smoothing off");
    const Shot halfSmoothed = shot("scale-half-smooth", "--msaa 0 --render-scale 0.5 --edge-smoothing on");
    const Shot halfSharp = shot("scale-half-sharp", "--msaa 0 --render-scale 0.5 --stretch sharp");
    // A Middle device draws small round meshes coarser as a Low one does.
    const Shot middleAsLow =
        shot("scale-middle-as-low", "--msaa 0 --render-scale 0.5 --edge-smoothing off --stretch sharp",
             settingsAt(DeviceQualityLevel::Middle));
    // Given no options, so multisampling, scale, smoothing and stretch all come from the class.
    // The shot above spells out the same choices by hand, which is why the two pictures must match
    // byte for byte.
    const Shot lowDevice = shot("scale-low", "", settingsAt(DeviceQualityLevel::Low));
    // Multisampling is turned off by hand because a High device would choose 4 samples, and the
    // full-scale reference has none.
    const Shot highDevice = shot("scale-high", "--msaa 0", settingsAt(DeviceQualityLevel::High));
    for (const Shot* s : {&full, &half, &halfSmoothed, &halfSharp, &middleAsLow, &lowDevice, &highDevice}) {
        ASSERT_EQ(s->exitCode, 0);
        ASSERT_TRUE(s->image);
        // Only the scene is drawn smaller: at scale 0.5 it is stretched back, so the picture stays
        // 216 wide instead of 108.
        EXPECT_EQ(s->image->width, 216) << "the picture keeps the window's size";
    }
    EXPECT_TRUE(half.image->rgba != full.image->rgba);
    EXPECT_TRUE(halfSmoothed.image->rgba != half.image->rgba);
    EXPECT_TRUE(halfSharp.image->rgba != half.image->rgba);
    EXPECT_TRUE(lowDevice.image->rgba == middleAsLow.image->rgba);
    EXPECT_TRUE(highDevice.image->rgba == full.image->rgba);
}

// The command line is stricter than sceneQuality, which raises a scale of 0.1 to the minimum: here
// the same value has to end the app with an error and no picture.
TEST(RenderQuality, OutOfRangeValuesAreRefused) {
    for (const char* value : {"--render-scale 0.1", "--render-scale 1.5", "--render-scale half",
                              "--edge-smoothing yes", "--stretch blocky"}) {
        const Shot shot = play("refused-quality", value);
        EXPECT_NE(shot.exitCode, 0) << value;
        // A machine without a context would also exit non-zero and leave no picture, so that code
        // is ruled out, or the test would pass without any refusal.
        EXPECT_NE(shot.exitCode, kNoContext) << value;
        EXPECT_FALSE(shot.image) << value;
    }
}

TEST(Multisampling, OutOfRangeCountsAreRefused) {
    for (const char* value : {"-1", "17", "four"}) {
        // The value is part of the name, giving each count its own log, such as refused17.log, to
        // read after a failure.
        const Shot shot = play(fmt::format("refused{}", value), fmt::format("--msaa {}", value));
        EXPECT_NE(shot.exitCode, 0) << value;
        EXPECT_NE(shot.exitCode, kNoContext) << value;
        EXPECT_FALSE(shot.image) << value;
    }
}

#endif

} // namespace
} // namespace wendmoor::desktop
