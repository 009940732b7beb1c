/*
 * Holds the GLSL texts for meshes, billboards, blob shadows, overlay rectangles and the final copy
 * of the scene to the target. The mesh bodies become complete only through meshShaderSource, which
 * puts the version line and feature defines in front; the others carry their own version line and
 * are used as they stand. Attribute locations are fixed in the vertex texts, so vertex layouts
 * must match those numbers. Outputs of a vertex stage must agree in name and type with its
 * fragment stage's inputs, and in the mesh pair both sides must sit under the same defines.
 */
#include "platform/gl/Shaders.h"

#include <string>

namespace wm::gl::shaders {

// The mesh shaders are compiled per material kind: the defines TEXTURED, FILL (the skin fill),
// FILL_ONLY (only the filled part is drawn: the one kind that cuts fragments away) and LANES.
// Each instance brings its own placement and colours.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aWorld;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aSkinColor;
layout(location = 12) in float aControl;
uniform mat4 uViewProjection;
// Lowest model-space y and 1 / height, for the skin fill.
uniform vec2 uHeightRange;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
#if defined(TEXTURED) || defined(LANES)
out vec2 vUv;
#endif
#ifdef FILL
out float vHeight;
flat out vec4 vSkinColor;
flat out float vControl;
#endif
void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
#if defined(TEXTURED) || defined(LANES)
    vUv = aUv;
#endif
#ifdef FILL
    vHeight = (aPosition.y - uHeightRange.x) * uHeightRange.y;
    vSkinColor = aSkinColor;
    vControl = aControl;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The stages run in order: texture, fill, lanes, light, fog. The fill replaces rgb but keeps
// alpha, and lanes paint over it. With control 0.5 a fragment at height 0.48 has below = 0.02, so
// the band mixes in 0.225 white; at control 1.1 the whole mesh is filled without a band. For two
// lanes and an inset of 0.05, u = 0.5 gives t = 1 and k = 1, a divider; k = 0 and k = 2 are
// skipped because the solid edge lines already lie there. Fog from 20 to 60 is sent as (20,
// 0.025), so distance 40 is half fogged.
const char* const kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
#if defined(TEXTURED) || defined(LANES)
in vec2 vUv;
#endif
#ifdef FILL
in float vHeight;
flat in vec4 vSkinColor;
flat in float vControl;
#endif
uniform sampler2D uTexture;
// Lane markings: lanes, half line width, edge inset, dash share of the period; the period in v;
// the paint.
uniform vec4 uLanes;
uniform float uLanePeriod;
uniform vec4 uLaneColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
// Fog start and 1 / (end - start); 0 for no fog.
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    // Images are stored from their top row; mesh v runs up.
    base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
#ifdef FILL
    float below = vControl - vHeight;
#ifdef FILL_ONLY
    if (below <= 0.0) discard;
#endif
    if (below > 0.0) {
        base.rgb = vSkinColor.rgb;
        // A bright band along the rising edge of the fill.
        if (vControl < 1.0) base.rgb = mix(base.rgb, vec3(1.0), 0.45 * (1.0 - smoothstep(0.0, 0.04, below)));
    }
#endif
#ifdef LANES
    {
        float u = vUv.x;
        float aa = max(fwidth(u), 1e-4);
        float edge = min(abs(u - uLanes.z), abs(u - (1.0 - uLanes.z)));
        float paint = 1.0 - smoothstep(uLanes.y - aa, uLanes.y + aa, edge);
        // Dividers between the lanes, dashed along v.
        float span = max(1.0 - 2.0 * uLanes.z, 1e-4);
        float t = (u - uLanes.z) / span * uLanes.x;
        float k = floor(t + 0.5);
        if (k > 0.5 && k < uLanes.x - 0.5) {
            float dashed = step(fract(vUv.y / uLanePeriod), uLanes.w);
            float divider = 1.0 - smoothstep(uLanes.y - aa, uLanes.y + aa, abs(t - k) * span / uLanes.x);
            paint = max(paint, divider * dashed);
        }
        base.rgb = mix(base.rgb, uLaneColor.rgb, paint * uLaneColor.a);
    }
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

// GLSL ES accepts the version line only at the very start, so the defines follow it and the body
// comes last. Features 6 gives FILL and FILL_ONLY, a skin that discards above the fill. FILL_ONLY
// is tested only inside the FILL block of the fragment body, so that bit without kMeshFill changes
// nothing in the picture.
std::string meshShaderSource(const char* body, unsigned features) {
    std::string source = "#version 300 es\n";
    if (features & kMeshTextured) source += "#define TEXTURED\n";
    if (features & kMeshFill) source += "#define FILL\n";
    if (features & kMeshFillOnly) source += "#define FILL_ONLY\n";
    if (features & kMeshLanes) source += "#define LANES\n";
    return source + body;
}

// Positions arrive already expanded to the corners of the quad in world space; nothing here turns
// them toward the camera. The corner value only travels on to give the fragment stage its distance
// from the middle.
const char* const kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha is full out to 0.55 of the radius and reaches zero at 1, which rounds the quad into a
// disc: at 0.775 it is half. Fragments that would be practically invisible are discarded before
// the fog is worked out. Fog changes the colour but not the alpha, so a distant particle takes on
// the fog colour and keeps its coverage.
const char* const kBillboardFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    if (alpha <= 0.003) discard;
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), alpha);
}
)";

// Uses the same three attributes as the billboards, but reads only the alpha of the colour, as the
// shadow's strength.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vOpacity;
void main() {
    vCorner = aCorner;
    vOpacity = aColor.a;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The tint is fixed and only the opacity varies. The fade starts nearer the middle than a
// particle's, at 0.35, for a softer rim: a shadow of opacity 0.4 has alpha 0.2 at 0.675 of its
// radius. No fog is applied.
const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in float vOpacity;
out vec4 fragColor;
void main() {
    float alpha = vOpacity * (1.0 - smoothstep(0.35, 1.0, length(vCorner)));
    if (alpha <= 0.003) discard;
    fragColor = vec4(0.05, 0.06, 0.12, alpha);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a target 800 wide the factor is
// 0.0025, so x = 0 lands at −1, 400 at 0 and 800 at 1. The z of the position is ignored, so
// stacking depends on draw order.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
// 2 / target size in pixels.
uniform vec2 uPixelToClip;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition.xy * uPixelToClip - 1.0, 0.0, 1.0);
}
)";

// The texture is sampled for every rectangle, so a flat colour comes out unchanged only where the
// bound texture reads as white. Unlike the mesh shader, v is not flipped here.
const char* const kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Needs no vertex buffer, just a draw of three vertices. The uv runs to 2 at the far corners, so
// the part inside the target spans exactly 0 to 1.
const char* const kCompositeVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    // Vertices 0, 1, 2 at (-1, -1), (3, -1), (-1, 3): one triangle over the whole target.
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Pictures without mipmaps: the samples name their level, so no derivatives are worked out.
const char* const kCompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = textureLod(uScene, vUv, 0.0);
}
)";

// Drawn at the picture's own size: the neighbours are whole texels.
const char* const kCompositeSmoothFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
// One scene pixel in uv.
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) {
    return dot(c, vec3(0.30, 0.59, 0.11));
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec4 centre = texelFetch(uScene, p, 0);
    float m = luma(centre.rgb);
    float n = luma(texelFetch(uScene, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb);
    float s = luma(texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb);
    float e = luma(texelFetch(uScene, ivec2(min(p.x + 1, last.x), p.y), 0).rgb);
    float w = luma(texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb);
    float lo = min(m, min(min(n, s), min(e, w)));
    float hi = max(m, max(max(n, s), max(e, w)));
    // Flat or faint: left as it is, so surfaces stay sharp.
    if (hi - lo < max(0.05, hi * 0.2)) {
        fragColor = centre;
        return;
    }
    // Across the brightness gradient lies the edge; average along it.
    vec2 along = vec2(s - n, e - w);
    along /= max(max(abs(along.x), abs(along.y)), 1e-4);
    along *= uTexel;
    vec3 near = 0.5 * (textureLod(uScene, vUv + along * 0.5, 0.0).rgb +
                       textureLod(uScene, vUv - along * 0.5, 0.0).rgb);
    vec3 wide = 0.5 * near + 0.25 * (textureLod(uScene, vUv + along * 1.5, 0.0).rgb +
                                     textureLod(uScene, vUv - along * 1.5, 0.0).rgb);
    // The wide average crossed another edge when it leaves the neighbourhood's range.
    float l = luma(wide);
    fragColor = vec4(l < lo || l > hi ? near : wide, centre.a);
}
)";

} // namespace wm::gl::shaders
