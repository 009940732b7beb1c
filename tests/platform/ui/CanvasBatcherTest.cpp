#include "platform/ui/CanvasBatcher.h"

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

namespace wm {
namespace {

class CanvasBatcherTest : public test::UiFixture {
protected:
    CanvasMesh build() {
        CanvasMesh mesh;
        batcher.build(engine, mesh);
        return mesh;
    }
    CanvasBatcher batcher;
};

TEST_F(CanvasBatcherTest, NeighboursWithOneTextureAndClipShareADrawAndOrderIsKept) {
    SceneObject& c = canvas("Canvas").object();
    box(c, "A", {0, 0}, {100, 100});
    box(c, "B", {50, 0}, {100, 100});
    Image& masked = box(c, "View", {0, 400}, {200, 200});
    masked.object().addComponent<RectMask2D>();
    box(masked.object(), "Inside", {0, 0}, {100, 100});
    box(c, "After", {0, -400}, {100, 100});
    const CanvasMesh mesh = build();
    ASSERT_EQ(mesh.batches.size(), 3u) << "A and B; View and Inside (clipped to View); After";
    EXPECT_EQ(mesh.batches[0].indexCount, 12u);
    EXPECT_TRUE(mesh.batches[1].clipped);
    EXPECT_EQ(mesh.batches[1].clip, (UiRect{440, 1260, 200, 200}));
    EXPECT_FALSE(mesh.batches[2].clipped);
    EXPECT_EQ(mesh.graphics, 5);
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{490, 910})) << "screen pixels";
}

TEST_F(CanvasBatcherTest, HiddenAndClippedAwayGraphicsAreLeftOutAndGroupsFade) {
    SceneObject& c = canvas("Canvas").object();
    Image& faded = box(c, "Faded", {0, 0}, {100, 100});
    faded.object().addComponent<CanvasGroup>().alpha = 0.5f;
    Image& gone = box(c, "Gone", {0, 0}, {100, 100});
    gone.object().addComponent<CanvasGroup>().alpha = 0;
    box(gone.object(), "Child", {0, 0}, {10, 10});
    Image& view = box(c, "View", {0, 0}, {100, 100});
    view.object().addComponent<RectMask2D>();
    box(view.object(), "Outside", {300, 0}, {50, 50});
    box(c, "Clear", {0, 0}, {10, 10}).setColor({1, 1, 1, 0});
    const CanvasMesh mesh = build();
    EXPECT_EQ(mesh.graphics, 2) << "Faded and View";
    EXPECT_EQ(mesh.vertices[0].color.a, 128);
}

TEST_F(CanvasBatcherTest, CanvasesAreDrawnBackToFrontAndASteadyFrameReusesItsBuffers) {
    Canvas& front = canvas("Front", 3);
    Canvas& back = canvas("Back", 1);
    box(front.object(), "F", {0, 0}, {10, 10}).setColor({1, 0, 0, 1});
    box(back.object(), "B", {0, 0}, {10, 10}).setColor({0, 0, 1, 1});
    CanvasMesh mesh;
    batcher.build(engine, mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0].color.b, 255) << "the back canvas first";
    EXPECT_EQ(mesh.vertices[4].color.r, 255);
    const UiVertex* before = mesh.vertices.data();
    batcher.build(engine, mesh);
    EXPECT_EQ(mesh.vertices.data(), before);
}

} // namespace
} // namespace wm
