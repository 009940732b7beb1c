#pragma once
/// OffscreenContext: an OpenGL ES 3 context with no window or display server (EGL on Mesa's
/// surfaceless platform) and a framebuffer to draw into and read back. For tests, benchmarks
/// and screenshots.

#include "platform/gl/Image.h"

#include <memory>
#include <string>

namespace wm::gl {

class OffscreenContext {
public:
    /// A current context with a width × height colour and depth target, multisampled when
    /// `samples` > 1. Null, with the reason in `error`, when EGL cannot give one. Without
    /// `depth` the target has colour only (for a renderer that draws its scene into a target
    /// of its own and only composites onto this one).
    static std::unique_ptr<OffscreenContext> create(int width, int height, int samples, std::string& error,
                                                    bool depth = true);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Makes this context current and binds its framebuffer for drawing.
    void bind();
    /// Resolves and reads the last frame, row 0 at the top.
    Image readPixels();
    /// Waits until every command sent has finished (for timing).
    void finish();

private:
    OffscreenContext() = default;
    bool createTargets(int samples, bool depth, std::string& error);

    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    unsigned drawFramebuffer_ = 0, resolveFramebuffer_ = 0;
    unsigned colour_ = 0, depth_ = 0, resolveColour_ = 0;
};

} // namespace wm::gl
