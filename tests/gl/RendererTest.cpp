#include "gl/GlFixture.h"
#include "gl/GoldenImage.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/log/Log.h"

#include <cmath>

namespace wm::gl::test {
namespace {

std::shared_ptr<const MeshData> shared(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

const auto kGround = shared(makePlane({12, 60}));
const auto kBox = shared(makeBox());
const auto kSphere = shared(makeSphere(0.5f, 32, 20));
/// A body 2 m tall standing on y = 0, like a character.
MeshData body() {
    MeshData mesh = makeBox({0.8f, 2, 0.5f});
    for (Vec3& p : mesh.positions)
        p.y += 1;
    return mesh;
}
const auto kBody = shared(body());

enum : std::uint64_t { kGroundId = 1, kBoxId, kSphereId, kBodyId, kSpare };

DrawList baseScene() {
    DrawList list;
    list.camera.position = {0, 3.2f, -6};
    list.camera.rotation = eulerToQuat({18, 0, 0});
    list.camera.fieldOfView = 55;
    list.meshes.push_back({kGroundId, kGround, Mat4(1.0f), {0.55f, 0.78f, 0.45f, 1}});
    return list;
}

MeshDraw draw(std::uint64_t id, std::shared_ptr<const MeshData> mesh, Mat4 world, Color color) {
    MeshDraw d;
    d.meshId = id;
    d.mesh = std::move(mesh);
    d.world = world;
    d.color = color;
    return d;
}

using RendererGolden = GlFixture;

TEST_F(RendererGolden, LitBoxAndSphereOnGround) {
    DrawList list = baseScene();
    list.meshes.push_back(draw(kBoxId, kBox, placed({-0.9f, 0.5f, 1}, {0, 30, 0}), {0.92f, 0.3f, 0.25f, 1}));
    list.meshes.push_back(
        draw(kSphereId, kSphere, placed({1, 0.6f, 1.5f}, {}, Vec3(1.2f)), {0.25f, 0.5f, 0.95f, 1}));
    list.shadows.push_back({{1, 0, 1.5f}, 0.7f});
    expectMatchesGolden(render(list), "lit_shapes");
}

TEST_F(RendererGolden, SkinFillRisesFromTheFeet) {
    DrawList list = baseScene();
    const float controls[] = {0, 0.5f, 1.1f};
    for (int i = 0; i < 3; ++i) {
        MeshDraw d = draw(kBodyId, kBody, placed({-1.3f + 1.3f * i, 0, 1}), {0.85f, 0.85f, 0.9f, 1});
        d.control = controls[i];
        d.skinColor = {1.0f, 0.45f, 0.1f, 1};
        list.meshes.push_back(d);
    }
    expectMatchesGolden(render(list), "skin_fill");
}

TEST_F(RendererGolden, BillboardsAndBlobShadowsOverFoggedRoad) {
    DrawList list = baseScene();
    list.lighting.fogStart = 8;
    list.lighting.fogEnd = 40;
    for (int i = 0; i < 6; ++i) {
        const Vec3 at{(i % 2 ? 1.2f : -1.2f), 0, 2.0f + 5.0f * i};
        list.meshes.push_back(draw(kBoxId, kBox, placed(at + Vec3(0, 0.5f, 0)), {0.95f, 0.75f, 0.2f, 1}));
        list.shadows.push_back({at, 0.8f});
    }
    const Color sparks[] = {{1, 0.3f, 0.2f, 0.9f}, {0.3f, 0.9f, 1, 0.8f}, {1, 1, 0.4f, 1}};
    for (int i = 0; i < 9; ++i)
        list.billboards.push_back({{-1.0f + 0.25f * i, 1.6f + 0.15f * (i % 3), 1.5f}, 0.35f, sparks[i % 3]});
    expectMatchesGolden(render(list), "billboards_fog");
}

/// A 32 × 32 checker of two colours in squares of 16 texels.
std::shared_ptr<const Image> checker(Color a, Color b) {
    auto image = std::make_shared<Image>();
    image->width = image->height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color& c = (x / 16 + y / 16) % 2 ? a : b;
            image->rgba.insert(image->rgba.end(), {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255),
                                                   std::uint8_t(c.b * 255), 255});
        }
    return image;
}

TEST_F(RendererGolden, TexturedGroundUnderASeeThroughSphere) {
    DrawList list = baseScene();
    list.meshes[0].meshId = kSpare;
    list.meshes[0].mesh = shared(makePlane({12, 60}, {3, 15}));
    list.meshes[0].textureId = 1;
    list.meshes[0].texture = checker({1, 1, 1, 1}, {0.7f, 0.85f, 0.7f, 1});
    list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0.5f, 2.5f}), {0.95f, 0.4f, 0.7f, 1}));
    list.meshes.push_back(
        draw(kSphereId, kSphere, placed({0, 1, 1}, {}, Vec3(1.6f)), {0.3f, 0.8f, 1, 0.45f}));
    expectMatchesGolden(render(list), "textured_transparent");
}

class RendererBehaviour : public GlFixture {};

/// The colour at a pixel measured from the bottom left, like screen positions.
std::array<int, 4> at(const Image& image, int x, int yFromBottom) {
    const std::size_t p = (static_cast<std::size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4;
    return {image.rgba[p], image.rgba[p + 1], image.rgba[p + 2], image.rgba[p + 3]};
}

bool reddish(const std::array<int, 4>& c) {
    return c[0] > 120 && c[0] > c[1] + 60 && c[0] > c[2] + 60;
}

TEST_F(RendererBehaviour, ObjectsAppearWhereTheCameraSeesThem) {
    struct Case {
        const char* what;
        Vec3 position;
        int column, rowFromBottom;
    };
    // Camera at the origin looking +z; the box 10 m ahead.
    const Case cases[] = {
        {"centre", {0, 0, 10}, kWidth / 2, kHeight / 2}, {"right", {3, 0, 10}, kWidth - 20, kHeight / 2},
        {"left", {-3, 0, 10}, 20, kHeight / 2},          {"top", {0, 5, 10}, kWidth / 2, kHeight - 20},
        {"bottom", {0, -5, 10}, kWidth / 2, 20},
    };
    // A scaled scene keeps the target's shape: 180 x 320 at 0.33 rounds to 59 x 106.
    for (const float scale : {1.0f, 0.33f})
        for (const Case& c : cases) {
            renderer_->setSceneQuality({scale});
            DrawList list;
            list.camera.fieldOfView = 60;
            list.meshes.push_back(draw(kBoxId, kBox, placed(c.position, {}, Vec3(2)), {1, 0, 0, 1}));
            const Image image = render(list);
            EXPECT_TRUE(reddish(at(image, c.column, c.rowFromBottom))) << c.what << " at scale " << scale;
            if (c.position.x != 0 || c.position.y != 0) {
                EXPECT_FALSE(reddish(at(image, kWidth - 1 - c.column, kHeight - 1 - c.rowFromBottom)))
                    << c.what << ": mirrored at scale " << scale;
            }
        }
}

TEST_F(RendererBehaviour, UploadsOnceAndCountsDrawCalls) {
    DrawList list = baseScene();
    list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0.5f, 1}), {1, 0, 0, 1}));
    list.meshes.push_back(draw(kBoxId, nullptr, placed({1, 0.5f, 3}), {0, 1, 0, 1}));
    list.shadows.push_back({{0, 0, 1}, 0.5f});
    list.billboards.push_back({{0, 2, 1}, 0.5f, {1, 1, 1, 1}});
    list.billboards.push_back({{1, 2, 1}, 0.5f, {1, 1, 1, 1}});
    render(list);
    EXPECT_EQ(renderer_->lastFrame().meshUploads, 2);
    EXPECT_EQ(renderer_->lastFrame().meshesDrawn, 3);
    // The ground, the two boxes as one instanced draw, one batch of shadows, one of billboards.
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 4);
    const Image first = render(list);
    EXPECT_EQ(renderer_->lastFrame().meshUploads, 0);
    EXPECT_EQ(renderer_->cachedMeshCount(), 2u);

    // A released id takes new data.
    renderer_->releaseMesh(kBoxId);
    list.meshes[1].mesh = kSphere;
    list.meshes[2].mesh = kSphere;
    const Image second = render(list);
    EXPECT_EQ(renderer_->lastFrame().meshUploads, 1);
    EXPECT_GT(compareImages(first, second, 6).pixelsOver, 0);
}

TEST_F(RendererBehaviour, MalformedMeshesAreReportedOnceAndLeftOut) {
    MeshData outOfRange = makeBox();
    outOfRange.indices[4] = 999;
    MeshData normalsShort = makeBox();
    normalsShort.normals.pop_back();
    MeshData uvsShort = makeBox();
    uvsShort.uvs.resize(3);
    MeshData partTriangle = makeBox();
    partTriangle.indices.pop_back();
    struct Case {
        const char* what;
        std::shared_ptr<const MeshData> mesh;
        const char* reason;
    };
    const Case cases[] = {
        {"index out of range", shared(outOfRange), "index 999"},
        {"normals short", shared(normalsShort), "normals"},
        {"uvs short", shared(uvsShort), "uvs"},
        {"part of a triangle", shared(partTriangle), "whole triangles"},
        {"no positions", shared(MeshData{}), "no positions"},
        {"never given data", nullptr, "never given"},
    };
    const DrawList reference = [] {
        DrawList list = baseScene();
        list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0.5f, 1}), {1, 0, 0, 1}));
        return list;
    }();
    const Image good = render(reference);
    for (const Case& c : cases) {
        renderer_->releaseMesh(kSpare);
        DrawList list = reference;
        list.meshes.push_back(draw(kSpare, c.mesh, placed({0, 1.5f, 1}), {0, 0, 1, 1}));
        LogCapture log;
        const Image image = render(list);
        render(list);
        EXPECT_EQ(log.count("mesh 5"), 1) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what;
        EXPECT_EQ(renderer_->lastFrame().skippedDraws, 1) << c.what;
        EXPECT_EQ(compareImages(good, image, 0).pixelsOver, 0) << c.what;
    }
}

TEST_F(RendererBehaviour, MissingNormalsAreComputedFacingOutward) {
    MeshData bare = makeSphere(0.5f, 32, 20);
    bare.normals.clear();
    DrawList list = baseScene();
    list.meshes.push_back(draw(kSphereId, kSphere, placed({0, 1, 1}, {}, Vec3(2)), {0.9f, 0.9f, 0.9f, 1}));
    const Image withNormals = render(list);
    list.meshes[1] = draw(kSpare, shared(bare), placed({0, 1, 1}, {}, Vec3(2)), {0.9f, 0.9f, 0.9f, 1});
    const Image computed = render(list);
    // The seam of the sphere has split vertices, so allow a thin line of difference there.
    EXPECT_LT(compareImages(withNormals, computed, 8).pixelsOver, 30);
}

TEST_F(RendererBehaviour, SkinFillCoversTheLowerPartOnly) {
    DrawList list;
    list.camera.position = {0, 1, -5};
    list.camera.fieldOfView = 40;
    MeshDraw d = draw(kBodyId, kBody, Mat4(1.0f), {0.1f, 0.2f, 0.9f, 1});
    d.control = 0.5f;
    d.skinColor = {1, 0.2f, 0.1f, 1};
    list.meshes.push_back(d);
    const Image image = render(list);
    const int middle = kWidth / 2;
    // The body spans y 0…2 around the centre row; a quarter and three quarters of its height.
    const float pixelsPerMetre = (kHeight / 2.0f) / (5 * std::tan(20 * kDeg2Rad));
    const auto low = at(image, middle, int(kHeight / 2 - 0.5f * pixelsPerMetre));
    const auto high = at(image, middle, int(kHeight / 2 + 0.5f * pixelsPerMetre));
    EXPECT_TRUE(reddish(low)) << low[0] << "," << low[1] << "," << low[2];
    EXPECT_GT(high[2], high[0] + 60) << high[0] << "," << high[1] << "," << high[2];

    // Fill only: the part above the fill is not drawn at all, and laid over the same body drawn
    // plainly the fill wins where both lie at the same depth.
    const int lowRow = int(kHeight / 2 - 0.5f * pixelsPerMetre);
    const int highRow = int(kHeight / 2 + 0.5f * pixelsPerMetre);
    list.meshes[0].fillOnly = true;
    const Image alone = render(list);
    EXPECT_TRUE(reddish(at(alone, middle, lowRow)));
    const auto sky = at(alone, middle, highRow);
    const Color clear = list.clearColor;
    EXPECT_NEAR(sky[0], clear.r * 255, 2);
    EXPECT_NEAR(sky[2], clear.b * 255, 2);
    list.meshes.insert(list.meshes.begin(), draw(kBodyId, kBody, Mat4(1.0f), {0.1f, 0.2f, 0.9f, 1}));
    const Image layered = render(list);
    EXPECT_TRUE(reddish(at(layered, middle, lowRow)));
    EXPECT_GT(at(layered, middle, highRow)[2], 150);
}

TEST_F(RendererBehaviour, DrawsOfOneMeshShareADrawAndKeepTheirOwnPlaceAndColours) {
    // Five bodies on one mesh side by side, list order mixing kinds: plain red, half-filled,
    // plain green, see-through blue, plain red again.
    DrawList list;
    list.camera.position = {0, 1, -12};
    list.camera.fieldOfView = 50;
    // On black, so a body drawn in the wrong place leaves a hole that shows.
    list.clearColor = {0, 0, 0, 1};
    list.lighting.fogEnd = list.lighting.fogStart;
    struct Body {
        float x;
        Color color;
        float control;
    };
    const Body bodies[] = {{-2.4f, {0.9f, 0.1f, 0.1f, 1}, 0},
                           {-1.2f, {0.1f, 0.1f, 0.9f, 1}, 0.5f},
                           {0, {0.1f, 0.9f, 0.1f, 1}, 0},
                           {1.2f, {0.1f, 0.1f, 0.9f, 0.5f}, 0},
                           {2.4f, {0.9f, 0.1f, 0.1f, 1}, 0}};
    for (const Body& b : bodies) {
        MeshDraw d = draw(kBodyId, kBody, placed({b.x, 0, 0}), b.color);
        d.control = b.control;
        d.skinColor = {0.95f, 0.6f, 0.1f, 1};
        list.meshes.push_back(d);
    }
    const Image image = render(list);
    // The three plain opaque ones share a draw; the filled and the see-through one have their own.
    EXPECT_EQ(renderer_->lastFrame().meshesDrawn, 5);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 3);
    const float pixelsPerMetre = (kHeight / 2.0f) / (12 * std::tan(25 * kDeg2Rad));
    const auto column = [&](float x) { return int(kWidth / 2 + x * pixelsPerMetre); };
    const int lowRow = int(kHeight / 2 - 0.6f * pixelsPerMetre);
    const int highRow = int(kHeight / 2 + 0.6f * pixelsPerMetre);
    for (const int row : {lowRow, highRow}) {
        EXPECT_TRUE(reddish(at(image, column(-2.4f), row))) << row;
        EXPECT_TRUE(reddish(at(image, column(2.4f), row))) << row;
        const auto green = at(image, column(0), row);
        EXPECT_GT(green[1], green[0] + 60) << row;
        EXPECT_GT(green[1], green[2] + 60) << row;
    }
    // The fill covers the lower half of its own body only.
    const auto filled = at(image, column(-1.2f), lowRow);
    EXPECT_GT(filled[0], 150);
    EXPECT_GT(filled[1], 80);
    const auto above = at(image, column(-1.2f), highRow);
    EXPECT_GT(above[2], above[0] + 60);
    // See-through: about half as bright as the opaque blue over the black behind it.
    const auto glass = at(image, column(1.2f), highRow);
    EXPECT_GT(glass[2], 30);
    EXPECT_LT(glass[2], above[2] * 3 / 4);
}

TEST_F(RendererBehaviour, TexturesMultiplyTheColourAndBadOnesAreLeftOut) {
    auto checker = std::make_shared<Image>(Image{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    DrawList list;
    list.camera.position = {0, 0, -3};
    list.lighting.ambient = {1, 1, 1, 1};
    list.lighting.intensity = 0;
    MeshDraw d = draw(kSpare, shared(makePlane({4, 4})), placed({0, 0, 0}, {-90, 0, 0}), {1, 1, 1, 1});
    d.textureId = 7;
    d.texture = checker;
    list.meshes.push_back(d);
    Image image = render(list);
    EXPECT_EQ(renderer_->lastFrame().textureUploads, 1);
    const auto left = at(image, kWidth / 2 - 40, kHeight / 2),
               right = at(image, kWidth / 2 + 40, kHeight / 2);
    EXPECT_TRUE(reddish(left) != reddish(right)) << "one half red, the other blue";
    EXPECT_TRUE(left[2] > 120 || right[2] > 120);

    LogCapture log;
    list.meshes[0].textureId = 8;
    list.meshes[0].texture = std::make_shared<Image>(Image{4, 4, {1, 2, 3}});
    render(list);
    EXPECT_TRUE(log.contains("texture 8"));
    EXPECT_EQ(renderer_->lastFrame().skippedDraws, 1);
}

TEST_F(RendererBehaviour, AnImageShowsUprightAndUnmirroredOnTheFaceTowardTheCamera) {
    // Rows from the top: red, green over blue, white (each a block of 2 × 2 pixels, so the
    // filtering keeps the middle of each quadrant pure). A badge on a box's front face must read
    // as painted, not upside down or mirrored.
    auto image = std::make_shared<Image>();
    image->width = image->height = 4;
    const std::uint8_t blocks[2][2][3] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t* c = blocks[y / 2][x / 2];
            image->rgba.insert(image->rgba.end(), {c[0], c[1], c[2], 255});
        }
    DrawList list;
    list.camera.position = {0, 0, -3};
    list.lighting.ambient = {1, 1, 1, 1};
    list.lighting.intensity = 0;
    MeshDraw d = draw(kSpare, shared(makeBox()), placed({0, 0, 0}, {}, Vec3(2, 2, 0.01f)), {1, 1, 1, 1});
    d.textureId = 9;
    d.texture = image;
    list.meshes.push_back(d);
    const Image shot = render(list);
    struct Quadrant {
        const char* what;
        int dx, dy;
        std::array<int, 3> expected;
    };
    const Quadrant quadrants[] = {{"top left", -40, 45, {255, 0, 0}},
                                  {"top right", 40, 45, {0, 255, 0}},
                                  {"bottom left", -40, -45, {0, 0, 255}},
                                  {"bottom right", 40, -45, {255, 255, 255}}};
    for (const Quadrant& q : quadrants) {
        SCOPED_TRACE(q.what);
        const auto c = at(shot, kWidth / 2 + q.dx, kHeight / 2 + q.dy);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(c[std::size_t(k)], q.expected[std::size_t(k)], 60) << "channel " << k;
    }
}

TEST_F(RendererBehaviour, SeeThroughMeshesBlendOverWhatIsBehind) {
    DrawList list;
    list.camera.position = {0, 0, -5};
    list.lighting.ambient = {1, 1, 1, 1};
    list.lighting.intensity = 0;
    // Listed first but nearer: it must still be drawn after the opaque box behind it.
    list.meshes.push_back(draw(kSphereId, kSphere, placed({0, 0, 0}, {}, Vec3(2)), {0, 0, 1, 0.5f}));
    list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0, 3}, {}, Vec3(3)), {1, 0, 0, 1}));
    const auto c = at(render(list), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c[0], 128, 12);
    EXPECT_NEAR(c[2], 128, 12);
}

TEST_F(RendererBehaviour, OverlayRectanglesSitInPixelsFromTheBottomLeftOverEverything) {
    DrawList list;
    list.camera.position = {0, 0, -2};
    list.meshes.push_back(draw(kBoxId, kBox, Mat4(1.0f), {0, 0, 1, 1}));
    list.overlay.push_back({{0, 0}, {20, 10}, {1, 0, 0, 1}});
    list.overlay.push_back(
        {{kWidth / 2.0f - 5, kHeight / 2.0f - 5}, {kWidth / 2.0f + 5, kHeight / 2.0f + 5}, {1, 0, 0, 1}});
    const Image image = render(list);
    EXPECT_TRUE(reddish(at(image, 2, 2)));
    EXPECT_TRUE(reddish(at(image, 18, 8)));
    EXPECT_FALSE(reddish(at(image, 22, 2)));
    EXPECT_FALSE(reddish(at(image, 2, 12)));
    EXPECT_FALSE(reddish(at(image, 2, kHeight - 3)));
    EXPECT_TRUE(reddish(at(image, kWidth / 2, kHeight / 2))) << "drawn over the box";
    EXPECT_GT(at(image, kWidth / 2 + 8, kHeight / 2)[2], 120) << "the box around it";
}

TEST(RenderScale, IsClampedAndSizesTheSceneInWholePixels) {
    struct Case {
        float requested;
        float used;
        int width, height;
    };
    const Case cases[] = {
        {1, 1, 1080, 1920},
        {0.5f, 0.5f, 540, 960},
        {0.7f, 0.7f, 756, 1344},
        {2, 1, 1080, 1920},
        {0, kMinRenderScale, 270, 480},
        {-1, kMinRenderScale, 270, 480},
        {std::nanf(""), 1, 1080, 1920},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampRenderScale(c.requested), c.used) << c.requested;
        int width = 0, height = 0;
        scaledSceneSize(1080, 1920, c.requested, width, height);
        EXPECT_EQ(width, c.width) << c.requested;
        EXPECT_EQ(height, c.height) << c.requested;
    }
    // A tiny target still has a scene of at least one pixel.
    int width = 0, height = 0;
    scaledSceneSize(1, 2, 0.25f, width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
}

TEST_F(RendererBehaviour, AScaledSceneIsStretchedUnderAnInterfaceAtFullSize) {
    // A box over the left half, a one-pixel overlay line at column 100 and a 3-pixel canvas-free
    // rect: the scene is drawn at half size, the overlay at full.
    DrawList list;
    list.camera.position = {0, 0, -2};
    list.meshes.push_back(draw(kBoxId, kBox, placed({-0.5f, 0, 0}), {0, 0, 1, 1}));
    list.overlay.push_back({{100, 0}, {101, float(kHeight)}, {1, 0, 0, 1}});
    const Image full = render(list);
    EXPECT_EQ(renderer_->lastFrame().sceneWidth, kWidth);
    renderer_->setSceneQuality({0.5f});
    const Image half = render(list);
    EXPECT_EQ(renderer_->lastFrame().sceneWidth, kWidth / 2);
    EXPECT_EQ(renderer_->lastFrame().sceneHeight, kHeight / 2);
    for (const Image* image : {&full, &half}) {
        EXPECT_TRUE(reddish(at(*image, 100, kHeight / 2)));
        EXPECT_FALSE(reddish(at(*image, 99, kHeight / 2))) << "the overlay line is one pixel wide";
        EXPECT_FALSE(reddish(at(*image, 101, kHeight / 2))) << "the overlay line is one pixel wide";
    }
    // The box's right edge lands within a pixel of where the full-size scene has it.
    const auto edge = [&](const Image& image) {
        int x = 0;
        while (x < kWidth && at(image, x, kHeight / 3)[2] > 128)
            ++x;
        return x;
    };
    EXPECT_GT(edge(full), 20);
    EXPECT_NEAR(edge(half), edge(full), 1);
    // Back at full size the scene is drawn straight onto the target again.
    renderer_->setSceneQuality({});
    EXPECT_EQ(compareImages(full, render(list), 0).pixelsOver, 0);
    EXPECT_EQ(renderer_->lastFrame().sceneWidth, kWidth);
}

TEST_F(RendererBehaviour, ASharpStretchRepeatsEachScenePixelWhereASmoothOneBlends) {
    // A dark box turned on a white sky at half size: its slanted edges cross the 2 x 2 blocks
    // of target pixels that one scene pixel covers.
    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    list.lighting.fogEnd = list.lighting.fogStart;
    list.camera.position = {0, 0, -3};
    list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0, 0}, {0, 0, 25}), {0.1f, 0.1f, 0.1f, 1}));
    const auto blocksNotFlat = [](const Image& image) {
        int count = 0;
        for (int y = 0; y + 1 < image.height; y += 2)
            for (int x = 0; x + 1 < image.width; x += 2) {
                const std::array<int, 4> corner = at(image, x, y);
                count += at(image, x + 1, y) != corner || at(image, x, y + 1) != corner ||
                         at(image, x + 1, y + 1) != corner;
            }
        return count;
    };
    const auto shot = [&](bool sharp) {
        SceneQuality quality;
        quality.renderScale = 0.5f;
        quality.sharpStretch = sharp;
        renderer_->setSceneQuality(quality);
        return render(list);
    };
    const Image smooth = shot(false);
    const Image sharp = shot(true);
    EXPECT_GT(blocksNotFlat(smooth), 20) << "a blended stretch shades the blocks along the edges";
    EXPECT_EQ(blocksNotFlat(sharp), 0);
    // The same picture otherwise: the sky and the box's middle do not move.
    EXPECT_EQ(at(sharp, kWidth / 2, kHeight / 2), at(smooth, kWidth / 2, kHeight / 2));
    EXPECT_EQ(at(sharp, 2, 2), at(smooth, 2, 2));
    // Asked for smooth again, the stretch blends again.
    EXPECT_EQ(compareImages(smooth, shot(false), 0).pixelsOver, 0);
}

using EdgeSmoothing = GlFixture;

TEST_F(EdgeSmoothing, SoftensStairStepsAndLeavesFlatAreasAlone) {
    // On a target without multisampling, where the pass is meant to run.
    renderer_.reset();
    context_.reset();
    std::string error;
    context_ = OffscreenContext::create(kWidth, kHeight, 0, error);
    ASSERT_TRUE(context_) << error;
    renderer_ = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer_->initialize());
    // A dark box turned on the sky: its slanted edges step from pixel to pixel.
    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    list.lighting.fogEnd = list.lighting.fogStart;
    list.camera.position = {0, 0, -3};
    list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0, 0}, {0, 0, 25}), {0.1f, 0.1f, 0.1f, 1}));
    const auto shot = [&](bool smooth) {
        renderer_->setSceneQuality({1, smooth});
        return render(list);
    };
    const Image hard = shot(false);
    const Image soft = shot(true);
    const auto between = [](const Image& image) {
        int count = 0;
        for (std::size_t p = 0; p < image.rgba.size(); p += 4)
            count += image.rgba[p] > 60 && image.rgba[p] < 200;
        return count;
    };
    EXPECT_GT(between(soft), between(hard) * 2) << "edge pixels blend the two sides";
    // Inside the box and out on the sky nothing moves.
    EXPECT_EQ(at(soft, kWidth / 2, kHeight / 2), at(hard, kWidth / 2, kHeight / 2));
    EXPECT_EQ(at(soft, 3, 3), at(hard, 3, 3));
    EXPECT_EQ(at(soft, 3, 3)[0], 255);
}

TEST_F(EdgeSmoothing, ItsProgramIsBuiltOnlyOnceAFrameIsSmoothed) {
    // Most devices never smooth: their renderer keeps no program for it.
    DrawList list;
    list.camera.position = {0, 0, -3};
    list.meshes.push_back(draw(kBoxId, kBox, placed({0, 0, 0}, {0, 0, 25}), {0.1f, 0.1f, 0.1f, 1}));
    renderer_->setSceneQuality({0.5f});
    render(list);
    const unsigned long unsmoothed = ShaderProgram::compiles();
    renderer_->setSceneQuality({0.5f, true});
    render(list);
    const unsigned long smoothed = ShaderProgram::compiles();
    render(list);
    EXPECT_EQ(smoothed, unsmoothed + 1) << "the first smoothed frame builds the smoothing program";
    EXPECT_EQ(ShaderProgram::compiles(), smoothed) << "and it is kept";
}

std::shared_ptr<const Image> twoPixels(std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 1;
    image->rgba = {left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]};
    return image;
}

ScreenRect textured(Vec2 min, Vec2 max, std::uint64_t id, std::shared_ptr<const Image> image) {
    ScreenRect r;
    r.min = min;
    r.max = max;
    r.textureId = id;
    r.texture = std::move(image);
    return r;
}

TEST_F(RendererBehaviour, TexturedOverlayRectsShowTheirImageInListOrder) {
    // Left half red, right half green; a flat blue rect laid over its right end, then a
    // second rect of the same texture over the blue one: the texture runs break where the
    // list changes texture, so each lands in its place in the order.
    const auto redGreen = twoPixels({255, 0, 0, 255}, {0, 255, 0, 255});
    DrawList list;
    list.overlay.push_back(textured({0, 0}, {80, 20}, 7, redGreen));
    list.overlay.push_back({{60, 0}, {80, 20}, {0, 0, 1, 1}});
    list.overlay.push_back(textured({70, 0}, {150, 20}, 7, redGreen));
    Image image = render(list);
    EXPECT_TRUE(reddish(at(image, 5, 10)));
    EXPECT_GT(at(image, 58, 10)[1], 200);
    EXPECT_GT(at(image, 65, 10)[2], 200) << "the flat rect over the first texture";
    EXPECT_TRUE(reddish(at(image, 75, 10))) << "the second texture over the flat rect";
    EXPECT_EQ(renderer_->lastFrame().textureUploads, 1);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 3);

    // The same id with another image is uploaded again; the same image is not.
    list.overlay = {textured({0, 0}, {80, 20}, 7, twoPixels({0, 0, 255, 255}, {255, 0, 0, 255}))};
    image = render(list);
    EXPECT_GT(at(image, 5, 10)[2], 200);
    EXPECT_EQ(renderer_->lastFrame().textureUploads, 1);
    render(list);
    EXPECT_EQ(renderer_->lastFrame().textureUploads, 0);

    // The colour multiplies the texture; a see-through texel lets the frame show.
    list.overlay = {textured({0, 0}, {80, 20}, 8, twoPixels({255, 255, 255, 0}, {255, 255, 255, 255}))};
    list.overlay[0].color = {1, 0, 0, 1};
    image = render(list);
    EXPECT_FALSE(reddish(at(image, 5, 10)));
    EXPECT_TRUE(reddish(at(image, 75, 10)));
}

TEST_F(RendererBehaviour, OverlayRectsWithABadTextureAreReportedOnceAndLeftOut) {
    auto bad = std::make_shared<Image>();
    bad->width = 4; // no pixels
    DrawList list;
    list.overlay.push_back(textured({0, 0}, {20, 20}, 3, bad));
    list.overlay.push_back({{30, 0}, {50, 20}, {1, 0, 0, 1}});
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        const Image image = render(list);
        EXPECT_TRUE(reddish(at(image, 40, 10))) << "the rest is drawn";
        EXPECT_FALSE(reddish(at(image, 10, 10)));
        EXPECT_EQ(renderer_->lastFrame().skippedDraws, 1);
    }
    EXPECT_EQ(log.count("overlay texture 3"), 1);
}

} // namespace
} // namespace wm::gl::test
