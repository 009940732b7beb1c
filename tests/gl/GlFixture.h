/*
 * Gives GL tests an offscreen target to draw into and read back. SetUp makes the context and then
 * the renderer, a test passes a draw list to render() and gets an image, and pixel() picks single
 * values from it for the assertions.
 */
#pragma once
/// A fixture with a current offscreen context and an initialised renderer. Skips the test only
/// when EGL cannot make a context at all.

#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Primitives.h"
#include "platform/gl/Renderer.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace wm::gl::test {

class GlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        std::string error;
        context_ = OffscreenContext::create(kWidth, kHeight, 4, error);
        if (!context_) GTEST_SKIP() << "no offscreen OpenGL ES 3 context: " << error;
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->initialize());
    }
    void TearDown() override {
        // The renderer goes first, while the context it was initialised in still exists. After a
        // skipped SetUp both pointers are null and the resets do nothing.
        renderer_.reset();
        context_.reset();
    }

    Image render(const DrawList& list) {
        context_->bind();
        renderer_->render(list, context_->width(), context_->height());
        return context_->readPixels();
    }

    static Mat4 placed(Vec3 position, Vec3 eulerDegrees = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
        // Applies scale first, then rotation, then translation: with scale 2, no rotation and
        // position (3, 0, 0), the point (1, 0, 0) lands on (5, 0, 0).
        return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(eulerToQuat(eulerDegrees)) *
               glm::scale(Mat4(1.0f), scale);
    }

    static std::array<int, 4> pixel(const Image& image, int x, int y) {
        // Four bytes per pixel, row by row: at width 180, x 2 and y 1 start at byte 728. The
        // coordinates must lie inside the image, as nothing checks them here.
        const std::size_t p = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[p], image.rgba[p + 1], image.rgba[p + 2], image.rgba[p + 3]};
    }

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace wm::gl::test
