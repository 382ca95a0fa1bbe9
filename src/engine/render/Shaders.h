/*
 * Holds the GLSL ES 3.00 sources for two programs, one for boxes and one for the sky behind them.
 * The box vertex shader finds its box from gl_VertexID, so box 300 starts at texel 264 of row 1:
 * four matrix columns, then colour, then look. Whatever fills that texture must keep this order.
 * Light is computed per corner and passed flat to the fragment shader, which adds edge shading,
 * the role's tint and fog. Roles travel as floats, hence the comparisons at halves. A glow passes
 * through the earlier branches too, but the last test overwrites the result with its plain colour.
 */
#pragma once

namespace hop::shaders {

/// Lit boxes, 24 corners a box: the box's model matrix, colour and look (role, layer) are six
/// texels in a row of 256 boxes of the "boxes" texture (BoxBatch lays them out).
inline constexpr const char* kBoxVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform highp sampler2D boxes;
uniform mat4 viewProjection;
uniform vec3 skyTop;
flat out vec3 faceLight;
out vec4 surfaceColor;
out float sideHeight;
out vec3 worldPosition;
flat out float boxHeight;
flat out float sideFace;
flat out float role;
flat out float layer;
void main() {
    int box = gl_VertexID / 24;
    ivec2 at = ivec2((box % 256) * 6, box / 256);
    mat4 model = mat4(texelFetch(boxes, at, 0), texelFetch(boxes, at + ivec2(1, 0), 0),
                      texelFetch(boxes, at + ivec2(2, 0), 0), texelFetch(boxes, at + ivec2(3, 0), 0));
    vec4 color = texelFetch(boxes, at + ivec2(4, 0), 0);
    vec2 look = texelFetch(boxes, at + ivec2(5, 0), 0).xy;
    // A face's normal is the same all over it, so its light is worked out once a corner here
    // instead of once a pixel: a soft warm key light over an ambient that blends from the sky's
    // colour above to a warm bounce from the ground below.
    vec3 worldNormal = normalize(mat3(model) * normal);
    vec3 light = normalize(vec3(-0.4, 0.9, -0.3));
    // Wrapped a little past the terminator, so the key light's edge is soft, never a hard line.
    float diffuse = clamp((dot(worldNormal, light) + 0.3) / 1.3, 0.0, 1.0);
    vec3 skyLight = mix(vec3(0.58), skyTop, 0.3);
    vec3 groundLight = vec3(0.40, 0.36, 0.31);
    vec3 ambient = mix(groundLight, skyLight, worldNormal.y * 0.5 + 0.5);
    faceLight = ambient + vec3(0.56, 0.53, 0.48) * diffuse;
    surfaceColor = color;
    sideHeight = position.y;
    boxHeight = length(model[1].xyz);
    sideFace = 1.0 - abs(normal.y);
    role = look.x;
    layer = look.y;
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    gl_Position = viewProjection * world;
}
)";

/// Roles match SurfaceRole: 1 a tower layer, 2 the sliding block, 3 the battle slab, 4 the
/// ground, 7 an effect's glow (its own colour as it is). The face's light comes lit from the
/// vertex shader; everything but the glow fades towards the horizon colour with distance.
inline constexpr const char* kBoxFragment = R"(#version 300 es
precision mediump float;
flat in vec3 faceLight;
in vec4 surfaceColor;
in highp float sideHeight;
in highp vec3 worldPosition;
flat in highp float boxHeight;
flat in float sideFace;
flat in float role;
flat in float layer;
uniform highp vec3 eye;
uniform vec3 horizon;
out vec4 fragColor;
void main() {
    // Sides darken in a thin band along their top and bottom edges and a little towards their
    // foot, so stacked layers of one colour read as separate blocks. Only the box's height
    // enters: two boxes whose faces share a plane (a tower's top block in the battlefield slab)
    // shade alike there instead of flickering. The band is 0.08 wide in world units, thinner
    // on flat boxes (figure parts, confetti) so they keep their colour.
    highp float toEdge = (0.5 - abs(sideHeight)) * boxHeight;
    float band = mix(0.72, 1.0, smoothstep(0.0, min(0.08, 0.15 * boxHeight), toEdge));
    float foot = mix(0.86, 1.0, sideHeight + 0.5);
    float shade = mix(1.0, band * foot, sideFace);
    vec3 base = surfaceColor.rgb;
    if (role > 0.5 && role < 1.5) {
        // Layers alternate a little in depth of colour and grow lighter upwards.
        float odd = mod(layer, 2.0);
        base *= (0.9 - 0.08 * odd) + 0.1 * min(layer / 24.0, 1.0);
    } else if (role > 1.5 && role < 2.5) {
        // The block being placed glows a little: lighter than any layer below it.
        base = mix(base, vec3(1.0), 0.38);
        shade = mix(shade, 1.0, 0.5);
    } else if (role > 2.5 && role < 3.5) {
        // Tiles of 3 units, barely darker every other one, and a lighter slab than the tower.
        highp vec2 tile = floor(worldPosition.xz / 3.0);
        float checker = mod(tile.x + tile.y, 2.0);
        base = mix(base, vec3(1.0), 0.18) * (1.0 - 0.04 * checker * (1.0 - sideFace));
    } else if (role > 3.5) {
        base *= 0.68;
    }
    vec3 lit = base * faceLight * shade;
    highp float distance = length(worldPosition - eye);
    float fog = smoothstep(45.0, 170.0, distance) * 0.85;
    fragColor = vec4(mix(lit, horizon, fog), surfaceColor.a);
    if (role > 6.5) {
        fragColor = surfaceColor;
    }
}
)";

/// A full-screen vertical gradient drawn behind everything.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out float height;
void main() {
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vec2 corner = corners[gl_VertexID];
    height = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.999, 1.0);
}
)";

// Blends the two sky colours, alpha included, by the height that kSkyVertex hands over. That
// shader draws one oversized triangle from three vertices without any attributes: its corners at y
// = -1 and y = 3 carry heights 0 and 2, so the visible part runs from 0 at the bottom edge to 1 at
// the top edge, and the rest is clipped away. A pixel a quarter of the way up gets height 0.25,
// thus three quarters of bottom and one quarter of top. The clamp keeps a height just outside the
// range from overshooting either colour. The name and type of height must stay the same in both
// shaders, or the program will not link.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
uniform vec4 top;
uniform vec4 bottom;
in float height;
out vec4 fragColor;
void main() {
    fragColor = mix(bottom, top, clamp(height, 0.0, 1.0));
}
)";

}  // namespace hop::shaders
