#pragma once
/// SystemInfo: what the game may ask about the device it runs on — graphics device and
/// interface, memory sizes, processors, a unique device identifier, network reachability, the
/// screen and its safe area. Values start from the real machine where that is cheap to learn
/// (memory, processors, machine identifier); the renderer and the window fill in the graphics and
/// screen values when they start. Tests set any value directly and call reset() afterwards.

#include <string>

namespace wm {

/// The graphics interface the renderer talks to.
/// The browser build reports OpenGLES3 for WebGL 2, which has the same feature set.
enum class GraphicsInterface { Null, OpenGLES2, OpenGLES3, OpenGLCore, Vulkan, Metal };

/// How the device reaches the network.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct SystemInfo {
    /// Version text of the graphics device, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
    std::string graphicsDeviceVersion = "OpenGL ES 3.0";
    GraphicsInterface graphicsInterface = GraphicsInterface::OpenGLES3;
    /// Name, vendor and numeric id of the graphics device, and its shader model (e.g. 35 for 3.5).
    std::string graphicsDeviceName = "OpenGL ES";
    std::string graphicsDeviceVendor;
    int graphicsDeviceID = 0;
    int graphicsShaderLevel = 35;
    /// The device's model name and processor type.
    std::string deviceName = "desktop";
    std::string processorType;
    /// Screen refresh rate in frames per second.
    int refreshRate = 60;
    /// Graphics memory in MB.
    int graphicsMemoryMB = 1024;
    /// Main memory in MB.
    int systemMemoryMB = 4096;
    int processorCount = 4;
    /// A text that stays the same for this device (hexadecimal digits on the desktop).
    std::string deviceUniqueIdentifier;
    NetworkReachability networkReachability = NetworkReachability::ViaLocalAreaNetwork;
    /// Screen size in pixels.
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// The part of the screen not covered by notches and rounded corners, in pixels.
    ScreenRect safeArea{0, 0, 1080, 1920};

    /// The values the game reads. Mutable so the platform layers and tests can set them.
    static SystemInfo& current();
    /// Restores current() to fromMachine().
    static void reset();
    /// Values learnt from this machine, the rest at their defaults above.
    static SystemInfo fromMachine();
};

} // namespace wm
