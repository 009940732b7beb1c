#pragma once
/// Window: the desktop window with an OpenGL ES 3 context, reporting the mouse as one touch
/// (press began, move moved, release ended; pixels from the bottom left) and keys as keys.

#include "MouseTouch.h"
#include "platform/input/Input.h"

#include <functional>
#include <memory>
#include <string>

struct GLFWwindow;

namespace wendmoor::desktop {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens a resizable window of `width` × `height` screen units (scaled to the monitor's
    /// DPI) with a current GLES 3 context, multisampled with `samples` per pixel when it can be
    /// (0 for none). False, with the reason in `error`, when it cannot. Without `depth` the
    /// window's framebuffer has colour only (a renderer that draws its scene into a target of
    /// its own needs no depth or stencil on the screen).
    bool open(int width, int height, int samples, const std::string& title, wm::Input& input,
              std::string& error, bool depth = true);
    bool shouldClose() const;
    void requestClose();
    /// Drawable size in pixels (larger than the window size on high-DPI screens).
    void framebufferSize(int& width, int& height) const;
    void pollEvents();
    void swapBuffers();
    /// Asked first at every mouse press (see MouseTouch::takesPress).
    void setPressFilter(std::function<bool(wm::Vec2)> filter);
    /// While set, every key press goes to `handler` with its GLFW key and no key reaches the game.
    void setKeyHandler(std::function<void(int glfwKey)> handler) { keyHandler_ = std::move(handler); }

private:
    static void mouseButton(GLFWwindow* window, int button, int action, int mods);
    static void cursorMoved(GLFWwindow* window, double x, double y);
    static void keyChanged(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void focusChanged(GLFWwindow* window, int focused);
    /// Brings the mouse mapping up to date with the window's current sizes.
    MouseTouch& mouse();

    GLFWwindow* window_ = nullptr;
    wm::Input* input_ = nullptr;
    std::unique_ptr<MouseTouch> mouse_;
    std::function<void(int)> keyHandler_;
};

} // namespace wendmoor::desktop
