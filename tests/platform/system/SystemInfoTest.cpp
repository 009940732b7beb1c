/*
 * Checks the values read from the real machine and the shared copy that tests may overwrite.
 * Changes made through current() are seen by later calls to it until reset() puts the machine's
 * own values back.
 */
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace wm {
namespace {

TEST(SystemInfo, MachineValuesAreUsableAndStable) {
    const SystemInfo a = SystemInfo::fromMachine();
    const SystemInfo b = SystemInfo::fromMachine();
    EXPECT_GE(a.processorCount, 1);
    EXPECT_GT(a.systemMemoryMB, 0);
    ASSERT_GE(a.deviceUniqueIdentifier.size(), 8u) << "the cipher key takes its first 8 characters";
    // The lambda takes unsigned char because isxdigit is undefined for negative char values.
    EXPECT_TRUE(std::all_of(a.deviceUniqueIdentifier.begin(), a.deviceUniqueIdentifier.end(),
                            [](unsigned char c) { return std::isxdigit(c); }));
    EXPECT_EQ(a.deviceUniqueIdentifier, b.deviceUniqueIdentifier);
}

TEST(SystemInfo, TestsSetValuesAndResetRestoresTheMachine) {
    SystemInfo::current().graphicsInterface = GraphicsInterface::Vulkan;
    SystemInfo::current().systemMemoryMB = 512;
    SystemInfo::current().safeArea = {0, 80, 1080, 1760};
    EXPECT_EQ(SystemInfo::current().graphicsInterface, GraphicsInterface::Vulkan);
    EXPECT_EQ(SystemInfo::current().safeArea, (ScreenRect{0, 80, 1080, 1760}));
    // Without this reset the values set above would carry into later tests in the same process.
    SystemInfo::reset();
    EXPECT_EQ(SystemInfo::current().graphicsInterface, GraphicsInterface::OpenGLES3);
    EXPECT_EQ(SystemInfo::current().systemMemoryMB, SystemInfo::fromMachine().systemMemoryMB);
}

} // namespace
} // namespace wm
