/*
 * Provides an OpenGL ES 3 context with no window, drawing into renderbuffers whose pixels can be
 * read back as an image. Creation goes from display to configuration, context and framebuffers,
 * storing each handle as it succeeds so that the destructor can clean up after a failure at a
 * later step. With multisampling there are two framebuffers: drawing goes to the first, and
 * reading resolves it into the second. The methods leave the drawing framebuffer bound for
 * whatever comes next.
 */
#include "platform/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <cstring>
#include <fmt/format.h>

namespace wm::gl {
namespace {

// eglGetError reports on the latest EGL call of this thread and then resets, so call this straight
// after the failure.
std::string eglFailure(const char* what) {
    return fmt::format("{} failed (EGL error 0x{:04x})", what, eglGetError());
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, int samples,
                                                           std::string& error, bool depth) {
    if (width <= 0 || height <= 0) {
        error = fmt::format("offscreen target of {}x{} pixels", width, height);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->width_ = width;
    ctx->height_ = height;
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = eglFailure("eglGetPlatformDisplay(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = eglFailure("eglInitialize");
        return nullptr;
    }
    // Stored only once initialised, since the destructor takes a set display_ as leave to make
    // further EGL calls.
    ctx->display_ = display;
    // EGL_SURFACE_TYPE defaults to window support when left out; EGL_DONT_CARE also admits
    // configurations that have none.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_DONT_CARE, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed with no match, hence the check on configs; the message then
    // shows 0x3000, EGL's code for success.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configAttributes, &config, 1, &configs) ||
        configs < 1) {
        error = eglFailure("choosing an OpenGL ES 3 configuration");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = eglFailure("eglCreateContext(OpenGL ES 3.0)");
        return nullptr;
    }
    ctx->context_ = context;
    // Must come before createTargets, whose GL calls need a current context.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = eglFailure("eglMakeCurrent without a surface");
        return nullptr;
    }
    if (!ctx->createTargets(samples, depth, error)) return nullptr;
    return ctx;
}

bool OffscreenContext::createTargets(int samples, bool depth, std::string& error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Brought into 0 to the driver's maximum, with 1 treated as 0: with a maximum of 4, a request
    // for 16 gives 4, while -3 and 1 both give 0. One sample smooths nothing, yet would still call
    // for the resolve step.
    samples = std::min(std::max(samples, 0), static_cast<int>(maxSamples));
    if (samples == 1) samples = 0;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Zero samples makes ordinary storage, so one call serves both cases. Colour and depth take
    // the same count, as a complete framebuffer requires.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
    }
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (depth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    // glReadPixels cannot read a multisampled framebuffer, so a single-sampled copy is needed. It
    // holds colour only, as depth is never read back.
    if (samples > 0) {
        glGenRenderbuffers(1, &resolveColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the offscreen resolve framebuffer is incomplete";
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    return true;
}

// GL deletes act on the current context, so this one is made current first. Names that are 0, such
// as an unused depth or resolve buffer, are ignored. Afterwards the thread has no current context,
// so another OffscreenContext needs bind() before its next GL call.
OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    if (context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        glDeleteFramebuffers(1, &drawFramebuffer_);
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteRenderbuffers(1, &resolveColour_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display is shared by every context of the process; EGL keeps it for reuse.
}

// Needed before drawing whenever another context or framebuffer may have been bound since. The
// viewport is left as it was.
void OffscreenContext::bind() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
}

// Works on the current context without switching to its own, so bind() must come first if another
// may be current.
Image OffscreenContext::readPixels() {
    Image image{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
    if (resolveFramebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Copying from a multisampled to a single-sampled framebuffer averages the samples. The
        // two rectangles must match, as a resolve cannot scale.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    }
    // Rows must be packed tightly to fit the buffer. At width 3 a row is 12 bytes, and an
    // alignment of 8 left from elsewhere would pad it to 16 and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL_FRAMEBUFFER sets the read and draw bindings together, undoing the split made above.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays
    // put.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

// Blocks until the GPU has completed every command issued so far in the current context.
void OffscreenContext::finish() {
    glFinish();
}

} // namespace wm::gl
