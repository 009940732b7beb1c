#include "Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace wendmoor::desktop {
namespace {

std::string lastGlfwError() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "unknown GLFW error";
}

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

Window::~Window() {
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

bool Window::open(int width, int height, const std::string& title, wm::Input& input, std::string& error) {
    if (!glfwInit()) {
        error = "cannot start GLFW: " + lastGlfwError();
        return false;
    }
    input_ = &input;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    // EGL first: the renderer calls libGLESv2 directly, which EGL contexts serve everywhere.
    for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
        if (window_) break;
    }
    if (!window_) {
        error = "cannot open an OpenGL ES 3 window: " + lastGlfwError();
        return false;
    }
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, mouseButton);
    glfwSetCursorPosCallback(window_, cursorMoved);
    glfwSetKeyCallback(window_, keyChanged);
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

void Window::pollEvents() {
    glfwPollEvents();
}

void Window::swapBuffers() {
    glfwSwapBuffers(window_);
}

wm::Vec2 Window::cursorPixels() const {
    double x = 0, y = 0;
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    glfwGetCursorPos(window_, &x, &y);
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &pixelWidth, &pixelHeight);
    const double sx = windowWidth > 0 ? double(pixelWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(pixelHeight) / windowHeight : 1.0;
    // Screen positions start at the bottom left; the cursor's at the top left.
    return {static_cast<float>(x * sx), static_cast<float>(pixelHeight - y * sy)};
}

void Window::mouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    Window* self = owner(window);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS && !self->pressed_) {
        self->pressed_ = true;
        self->input_->touchDown(0, self->cursorPixels());
    } else if (action == GLFW_RELEASE && self->pressed_) {
        self->pressed_ = false;
        self->input_->touchUp(0, self->cursorPixels());
    }
}

void Window::cursorMoved(GLFWwindow* window, double /*x*/, double /*y*/) {
    Window* self = owner(window);
    if (self && self->pressed_) self->input_->touchMove(0, self->cursorPixels());
}

void Window::keyChanged(GLFWwindow* window, int glfwKey, int /*scancode*/, int action, int /*mods*/) {
    Window* self = owner(window);
    wm::Key key{};
    if (!self || !mapKey(glfwKey, key)) return;
    if (action == GLFW_PRESS)
        self->input_->keyDown(key);
    else if (action == GLFW_RELEASE)
        self->input_->keyUp(key);
}

} // namespace wendmoor::desktop
