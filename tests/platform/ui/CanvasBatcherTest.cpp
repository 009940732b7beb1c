/*
 * Lays out small scenes on the fixture's canvases, has the batcher turn them into one mesh, and
 * checks what comes out: how graphics are grouped into draws, which are dropped, and the final
 * vertex colours. A mesh effect defined here repaints vertices, so the order of effect and group
 * alpha shows in the result. Expected positions are screen pixels on a 1080 × 1920 canvas whose
 * centre is (540, 960).
 */
#include "platform/ui/CanvasBatcher.h"

#include "UiFixture.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

namespace wm {
namespace {

/// Paints the vertices left of the graphic's middle red and the rest blue, over whatever colour
/// the graphic gave them.
class TwoTone : public BaseMeshEffect {
public:
    // Needs two passes, since the middle is known once every x has been seen. For a box from 490
    // to 590 the middle is 540, so its two left corners turn red and its two right ones blue.
    void modifyMesh(VertexHelper& vh) override {
        ++calls;
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < vh.vertexCount(); ++i) {
            lo = std::min(lo, vh.vertex(i).position.x);
            hi = std::max(hi, vh.vertex(i).position.x);
        }
        for (int i = 0; i < vh.vertexCount(); ++i) {
            UiVertex v = vh.vertex(i);
            v.color = v.position.x < (lo + hi) / 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
            vh.setVertex(i, v);
        }
    }
    int calls = 0;
};

class CanvasBatcherTest : public test::UiFixture {
protected:
    CanvasMesh build() {
        CanvasMesh mesh;
        batcher.build(engine, mesh);
        return mesh;
    }
    CanvasBatcher batcher;
};

TEST_F(CanvasBatcherTest, GraphicsShareDrawsWhereNothingBetweenThemOverlaps) {
    SceneObject& c = canvas("Canvas").object();
    box(c, "Under", {0, 0}, {100, 100});
    Image& view = box(c, "View", {0, 0}, {200, 200});
    view.object().addComponent<RectMask2D>();
    box(view.object(), "Inside", {0, 0}, {100, 100});
    box(c, "Over", {0, 0}, {50, 50});       // over the clipped view: must come after it
    box(c, "Apart", {0, -600}, {100, 100}); // overlaps nothing: joins the first draw
    const CanvasMesh mesh = build();
    ASSERT_EQ(mesh.batches.size(), 3u);
    EXPECT_FALSE(mesh.batches[0].clipped);
    EXPECT_EQ(mesh.batches[0].indexCount, 12u) << "Under and Apart";
    EXPECT_TRUE(mesh.batches[1].clipped);
    // The mask is View's own rectangle: 540 - 100 = 440 and 960 - 100 = 860.
    EXPECT_EQ(mesh.batches[1].clip, (UiRect{440, 860, 200, 200}));
    EXPECT_EQ(mesh.batches[1].indexCount, 12u) << "View and Inside";
    EXPECT_EQ(mesh.batches[2].indexCount, 6u) << "Over, last";
    // firstIndex points into the index list, so the vertex has to be looked up through it.
    const UiVertex& over = mesh.vertices[mesh.indices[mesh.batches[2].firstIndex]];
    // Over is 50 wide and centred: 540 - 25 = 515 and 960 - 25 = 935.
    EXPECT_EQ(over.position, (Vec2{515, 935})) << "screen pixels of Over's corner";
    EXPECT_EQ(mesh.graphics, 5);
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
    // Spans 275 to 325 right of View's centre, while the mask ends at 50, so nothing of it can
    // show.
    box(view.object(), "Outside", {300, 0}, {50, 50});
    box(c, "Clear", {0, 0}, {10, 10}).setColor({1, 1, 1, 0});
    const CanvasMesh mesh = build();
    EXPECT_EQ(mesh.graphics, 2) << "Faded and View";
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(mesh.vertices[0].color.a, 128);
}

TEST_F(CanvasBatcherTest, CanvasesAreDrawnBackToFrontAndASteadyFrameReusesItsBuffers) {
    // Made before the back canvas, so drawing in creation order would fail the colour checks
    // below.
    Canvas& front = canvas("Front", 3);
    Canvas& back = canvas("Back", 1);
    box(front.object(), "F", {0, 0}, {10, 10}).setColor({1, 0, 0, 1});
    box(back.object(), "B", {0, 0}, {10, 10}).setColor({0, 0, 1, 1});
    CanvasMesh mesh;
    // Passes the same mesh to both builds; the build() helper returns a new one each time and
    // could not show reuse.
    batcher.build(engine, mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0].color.b, 255) << "the back canvas first";
    EXPECT_EQ(mesh.vertices[4].color.r, 255);
    const UiVertex* before = mesh.vertices.data();
    batcher.build(engine, mesh);
    EXPECT_EQ(mesh.vertices.data(), before);
}

TEST_F(CanvasBatcherTest, MeshEffectsRecolourTheMeshAndGroupAlphaComesAfter) {
    SceneObject& c = canvas("Canvas").object();
    c.addComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = box(c, "Tinted", {0, 0}, {100, 100});
    image.setColor({0, 1, 0, 1});
    TwoTone& effect = image.object().addComponent<TwoTone>();
    CanvasMesh mesh = build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(effect.calls, 1);
    // The effect writes alpha 255, so 128 proves the group's half was applied afterwards; the
    // other way round the effect would have overwritten it.
    EXPECT_EQ(mesh.vertices[0].color, (Color32{255, 0, 0, 128}))
        << "left: the effect's colour, the group's alpha";
    EXPECT_EQ(mesh.vertices[2].color, (Color32{0, 0, 255, 128}));
    effect.setEnabled(false);
    mesh = build();
    EXPECT_EQ(mesh.vertices[0].color, (Color32{0, 255, 0, 128})) << "a disabled effect leaves the mesh alone";
}

} // namespace
} // namespace wm
