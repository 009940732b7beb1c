/*
 * Moves a runner forward at constant speed and rebuilds the whole draw list around it. The update
 * step only accumulates time, distance and a sideways offset; fill derives the camera, scenery and
 * sparks from those three numbers, so no scenery object is stored between frames. Geometry comes
 * from a table built once and shared by the draws, which differ in transform and colour.
 */
#include "DemoScene.h"

#include "platform/gl/Primitives.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace wendmoor::desktop {
namespace {

using wm::Vec3;
using wm::gl::MeshData;

constexpr float kSpeed = 7;            // metres per second
constexpr float kRoadHalfWidth = 2.5f; // metres
constexpr float kSegment = 4;          // metres of road per stripe

// Ids start at 1 and index the table in mesh() as id - 1, so both must keep the same order.
enum : std::uint64_t { kGroundMesh = 1, kRoadMesh, kStripeMesh, kRunnerMesh, kBlockMesh, kSphereMesh };

std::shared_ptr<const MeshData> shared(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

MeshData runnerBody() {
    MeshData mesh = wm::gl::makeBox({0.6f, 1.6f, 0.4f});
    // The box is centred on its origin; raising it by half its 1.6 height puts the feet at y = 0,
    // so a placement gives the point stood on.
    for (Vec3& p : mesh.positions)
        p.y += 0.8f;
    return mesh;
}

const std::shared_ptr<const MeshData>& mesh(std::uint64_t id) {
    static const std::shared_ptr<const MeshData> meshes[] = {
        shared(wm::gl::makePlane({80, 160})),
        shared(wm::gl::makeBox({2 * kRoadHalfWidth, 0.1f, 160})),
        shared(wm::gl::makeBox({0.15f, 0.02f, 1.8f})),
        shared(runnerBody()),
        shared(wm::gl::makeBox()),
        shared(wm::gl::makeSphere(0.5f)),
    };
    return meshes[id - 1];
}

wm::gl::MeshDraw draw(std::uint64_t id, wm::Mat4 world, wm::Color color) {
    wm::gl::MeshDraw d;
    d.meshId = id;
    d.mesh = mesh(id);
    d.world = world;
    d.color = color;
    return d;
}

wm::Mat4 at(Vec3 position, Vec3 scale = {1, 1, 1}) {
    // Scales first, then translates, so the position is not multiplied by the scale.
    return glm::scale(glm::translate(wm::Mat4(1.0f), position), scale);
}

} // namespace

DemoScene::DemoScene() = default;

void DemoScene::update(const wm::Input& input, float deltaSeconds) {
    time_ += deltaSeconds;
    distance_ += kSpeed * deltaSeconds;
    // A drag across the full width is worth 8 metres: 54 of 540 pixels moves the runner 0.8. The
    // clamp keeps it within 2.1 metres of the centre.
    if (const wm::Touch* touch = input.touch(0); touch && touch->phase == wm::TouchPhase::Moved)
        lane_ = std::clamp(lane_ + touch->deltaPosition.x / screenWidth_ * 8, -kRoadHalfWidth + 0.4f,
                           kRoadHalfWidth - 0.4f);
}

void DemoScene::fill(wm::gl::DrawList& list) const {
    list.clear();
    const float z = distance_;
    list.camera.position = {lane_ * 0.5f, 4.5f, z - 7};
    list.camera.rotation = wm::eulerToQuat({22, 0, 0});
    list.camera.fieldOfView = 60;
    list.lighting.fogStart = 25;
    list.lighting.fogEnd = 90;

    // Ground and road travel with the runner; the 160-metre road reaches from 20 metres behind it
    // to 100 + 40 ahead.
    list.meshes.push_back(draw(kGroundMesh, at({0, -0.05f, z + 60}), {0.52f, 0.8f, 0.42f, 1}));
    list.meshes.push_back(draw(kRoadMesh, at({0, 0, z + 60}), {0.42f, 0.45f, 0.52f, 1}));
    // Snapping to whole segments keeps stripes still in the world while the runner moves: at z =
    // 10 the base is 8 and stripes run from 0 to 124.
    const float firstStripe = std::floor(z / kSegment) * kSegment;
    for (int i = -2; i < 30; ++i)
        list.meshes.push_back(draw(kStripeMesh, at({0, 0.06f, firstStripe + i * kSegment}), {1, 1, 1, 1}));
    // Blocks along both road sides, recycled as the runner passes them.
    const float firstBlock = std::floor(z / 12) * 12;
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // The remainder cycles through 0, 2, 4, 1, 3, giving heights from 1 to 3.4.
        const float height = 1.0f + float((i * 7) % 5) * 0.6f;
        list.meshes.push_back(
            draw(kBlockMesh, at({side * 4.5f, height / 2, firstBlock + 6 + i * 12}, {1.5f, height, 1.5f}),
                 i % 3 ? wm::Color{0.95f, 0.72f, 0.3f, 1} : wm::Color{0.45f, 0.7f, 0.95f, 1}));
    }
    // The runner, its skin filling and draining in a slow loop.
    wm::gl::MeshDraw runner = draw(kRunnerMesh, at({lane_, 0.05f, z}), {0.3f, 0.55f, 1, 1});
    runner.control = 0.55f + 0.55f * std::sin(time_ * 1.2f);
    runner.skinColor = {1, 0.45f, 0.15f, 1};
    list.meshes.push_back(runner);
    list.meshes.push_back(draw(kSphereMesh, at({lane_, 1.95f, z}, Vec3(0.55f)), {1, 0.85f, 0.7f, 1}));
    list.shadows.push_back({{lane_, 0.05f, z}, 0.6f, 0.4f});
    for (int i = 0; i < 8; ++i) {
        // Offsets of an eighth spread the sparks evenly over a half-second life; at phase 0.5 one
        // has half its size and opacity left.
        const float phase = std::fmod(time_ * 2 + i * 0.125f, 1.0f);
        list.billboards.push_back({{lane_ + 0.3f * std::sin(i * 2.1f), 0.3f + phase, z - 0.5f - phase * 1.5f},
                                   0.25f * (1 - phase),
                                   {1, 0.8f, 0.3f, 0.9f * (1 - phase)}});
    }
}

} // namespace wendmoor::desktop
