/*
 * Opens a GLFW window with an OpenGL ES 3 context and turns its callbacks into calls on a
 * MouseTouch and a wm::Input. A successful open comes before everything else, since it creates the
 * window and the mouse mapping the other methods use. From then on events arrive only through
 * static callbacks, which find their Window by the GLFW user pointer. The left button and cursor
 * go to the mouse mapping, keys to the key handler if one is set, otherwise to the input, which
 * must outlive the window.
 */
#include "Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace wendmoor::desktop {
namespace {

// glfwGetError also clears the error, so a second call for the same failure would give the
// fallback text.
std::string lastGlfwError() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "unknown GLFW error";
}

// False leaves `key` untouched, and the caller then drops the event.
bool mapKey(int glfwKey, wm::Key& key) {
    switch (glfwKey) {
    case GLFW_KEY_ESCAPE:
        key = wm::Key::Escape;
        return true;
    case GLFW_KEY_HOME:
        key = wm::Key::Home;
        return true;
    case GLFW_KEY_SPACE:
        key = wm::Key::Space;
        return true;
    case GLFW_KEY_ENTER:
        key = wm::Key::Enter;
        return true;
    case GLFW_KEY_F3:
        key = wm::Key::F3;
        return true;
    case GLFW_KEY_LEFT:
        key = wm::Key::Left;
        return true;
    case GLFW_KEY_RIGHT:
        key = wm::Key::Right;
        return true;
    case GLFW_KEY_UP:
        key = wm::Key::Up;
        return true;
    case GLFW_KEY_DOWN:
        key = wm::Key::Down;
        return true;
    default:
        return false;
    }
}

Window* owner(GLFWwindow* window) {
    return static_cast<Window*>(glfwGetWindowUserPointer(window));
}

} // namespace

// The window goes first, while GLFW still runs. glfwTerminate ends GLFW for the whole process, so
// a second Window could not outlive this one.
Window::~Window() {
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

bool Window::open(int width, int height, int samples, const std::string& title, wm::Input& input,
                  std::string& error, bool depth) {
    if (!glfwInit()) {
        error = "cannot start GLFW: " + lastGlfwError();
        return false;
    }
    input_ = &input;
    mouse_ = std::make_unique<MouseTouch>(input);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, depth ? 24 : 0);
    glfwWindowHint(GLFW_STENCIL_BITS, depth ? 8 : 0);
    // EGL first: the renderer calls libGLESv2 directly, which EGL contexts serve everywhere.
    // Multisampling is a nicety; without it the window still opens.
    for (int tried : {samples, 0}) {
        for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
            glfwWindowHint(GLFW_SAMPLES, tried);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
            if (window_) break;
        }
        if (window_) break;
    }
    if (!window_) {
        error = "cannot open an OpenGL ES 3 window: " + lastGlfwError();
        return false;
    }
    glfwMakeContextCurrent(window_);
    // Acts on the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, mouseButton);
    glfwSetCursorPosCallback(window_, cursorMoved);
    glfwSetKeyCallback(window_, keyChanged);
    glfwSetWindowFocusCallback(window_, focusChanged);
    return true;
}

bool Window::shouldClose() const {
    return glfwWindowShouldClose(window_);
}

void Window::requestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void Window::framebufferSize(int& width, int& height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

// The callbacks run inside this call, so input changes before it returns.
void Window::pollEvents() {
    glfwPollEvents();
}

void Window::swapBuffers() {
    glfwSwapBuffers(window_);
}

// Does nothing before open, which creates the mouse mapping.
void Window::setPressFilter(std::function<bool(wm::Vec2)> filter) {
    if (mouse_) mouse_->takesPress = std::move(filter);
}

// Both sizes are read anew at each use because a resize or a move to another monitor can change
// either: 540 × 960 units may be 1080 × 1920 pixels.
MouseTouch& Window::mouse() {
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &pixelWidth, &pixelHeight);
    mouse_->setSizes({float(windowWidth), float(windowHeight)}, {float(pixelWidth), float(pixelHeight)});
    return *mouse_;
}

void Window::mouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    Window* self = owner(window);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    // GLFW's button event carries no position.
    glfwGetCursorPos(window, &x, &y);
    if (action == GLFW_PRESS)
        self->mouse().press(x, y);
    else if (action == GLFW_RELEASE)
        self->mouse().release(x, y);
}

void Window::cursorMoved(GLFWwindow* window, double x, double y) {
    if (Window* self = owner(window)) self->mouse().move(x, y);
}

void Window::focusChanged(GLFWwindow* window, int focused) {
    Window* self = owner(window);
    // GLFW calls this before it sends the made-up releases for buttons still held, so the cancel
    // comes ahead of the release.
    if (self && !focused) self->mouse_->cancel();
}

void Window::keyChanged(GLFWwindow* window, int glfwKey, int /*scancode*/, int action, int /*mods*/) {
    Window* self = owner(window);
    if (!self) return;
    if (self->keyHandler_) {
        if (action == GLFW_PRESS) self->keyHandler_(glfwKey);
        return;
    }
    wm::Key key{};
    if (!mapKey(glfwKey, key)) return;
    // GLFW_REPEAT matches neither branch, so a held key gives one keyDown.
    if (action == GLFW_PRESS)
        self->input_->keyDown(key);
    else if (action == GLFW_RELEASE)
        self->input_->keyUp(key);
}

} // namespace wendmoor::desktop
