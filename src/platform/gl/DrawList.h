#pragma once
/// DrawList: one frame for the renderer, as plain data. The scene side fills it each frame;
/// the renderer knows nothing of scene objects or components.

#include "platform/gl/Image.h"
#include "platform/gl/MeshData.h"
#include "platform/math/Math.h"
#include "platform/ui/CanvasMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wm {
struct Texture;
}

namespace wm::gl {

/// Where the frame is seen from. Looks along its rotation's forward (+z), y up.
struct CameraView {
    Vec3 position{0, 0, 0};
    Quat rotation = identityQuat();
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// Width / height; 0 takes the aspect of the target being drawn into.
    float aspect = 0;
    float nearPlane = 0.3f;
    float farPlane = 1000;
};

/// A directional light plus ambient, and distance fog that fades toward the horizon.
struct Lighting {
    /// The direction the light travels (from the light into the scene).
    Vec3 direction{-0.3f, -1.0f, 0.5f};
    Color color{1.0f, 0.97f, 0.9f, 1};
    float intensity = 0.75f;
    Color ambient{0.5f, 0.54f, 0.6f, 1};
    Color fogColor{0.72f, 0.85f, 0.96f, 1};
    /// Distances from the camera, in metres, where fog begins and where it is complete.
    /// fogEnd <= fogStart turns fog off.
    float fogStart = 40;
    float fogEnd = 160;
};

/// Lines painted along a strip whose u runs 0…1 across it and v along it (a road): a solid
/// line near each edge and dashed lines between the lanes. Widths are in u, lengths in v.
struct LaneMarkings {
    /// 0 paints nothing.
    int lanes = 0;
    float lineWidth = 0.03f;
    /// How far in from each edge the solid lines run.
    float edgeInset = 0.05f;
    float dashLength = 1;
    float gapLength = 1;
    Color color{0.95f, 0.95f, 0.92f, 1};
};

/// One mesh drawn once with one material.
struct MeshDraw {
    /// Geometry, uploaded on first sight and cached under meshId; later draws with the same id
    /// reuse the upload (the data may then be null). 0 is not a valid id.
    std::uint64_t meshId = 0;
    std::shared_ptr<const MeshData> mesh;
    Mat4 world{1.0f};
    /// Alpha below 1 draws the mesh see-through, after the opaque ones, farthest first.
    Color color{1, 1, 1, 1};
    /// Optional texture multiplied with the colour, cached under textureId like meshes (0 = none).
    std::uint64_t textureId = 0;
    std::shared_ptr<const Image> texture;
    /// Element skin fill: the part of the mesh below `control` (in units of its own height, 0 at
    /// its lowest vertex, 1 at its highest) shows skinColor. 0 shows none, ~1.1 covers it all.
    float control = 0;
    Color skinColor{1, 1, 1, 1};
    /// Draws only the filled part (a skin laid over a body drawn on its own); it wins over the
    /// body where both lie at the same depth.
    bool fillOnly = false;
    LaneMarkings lanes;
};

/// A camera-facing soft round sprite (particles).
struct Billboard {
    Vec3 position{0, 0, 0};
    /// Width and height in metres.
    float size = 1;
    Color color{1, 1, 1, 1};
};

/// A soft dark disc on the ground under a character.
struct BlobShadow {
    /// The point on the ground under the character.
    Vec3 position{0, 0, 0};
    float radius = 0.5f;
    float opacity = 0.35f;
};

/// A rectangle over the finished frame, in pixels from the bottom left (graphs, debug, text):
/// flat, or showing the part uvMin…uvMax of a texture (uv from the image's top left, so text
/// glyphs come out upright) multiplied with the colour.
struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Color color{1, 1, 1, 1};
    /// 0 draws flat. Overlay textures are cached under their own ids (apart from the meshes'),
    /// and uploaded again when the id is given a different image.
    std::uint64_t textureId = 0;
    std::shared_ptr<const Image> texture;
    /// The texture at `min` (bottom left) and at `max` (top right).
    Vec2 uvMin{0, 1};
    Vec2 uvMax{1, 0};
};

/// A camera that draws into a picture of its own (a Texture marked renderTarget) before the
/// frame: its meshes over a transparent background, lit by the frame's lighting without fog.
/// The canvases show the picture where a graphic names that texture.
struct OffscreenView {
    /// Identifies the picture (not owned).
    const Texture* target = nullptr;
    int width = 0;
    int height = 0;
    CameraView camera;
    Color clearColor{0, 0, 0, 0};
    std::vector<MeshDraw> meshes;
};

struct DrawList {
    CameraView camera;
    Color clearColor{0.72f, 0.85f, 0.96f, 1};
    Lighting lighting;
    std::vector<MeshDraw> meshes;
    std::vector<BlobShadow> shadows;
    std::vector<Billboard> billboards;
    /// The interface canvases, drawn over the 3D scene (not owned; none when null).
    const CanvasMesh* canvas = nullptr;
    /// Drawn last, in list order, over everything.
    std::vector<ScreenRect> overlay;
    /// Pictures drawn before the frame, in list order.
    std::vector<OffscreenView> offscreen;

    void clear() {
        meshes.clear();
        shadows.clear();
        billboards.clear();
        overlay.clear();
        offscreen.clear();
    }
};

} // namespace wm::gl
