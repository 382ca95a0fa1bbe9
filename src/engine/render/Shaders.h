#pragma once

namespace hop::shaders {

/// Lit boxes, one instance per box: model matrix and colour come per instance.
inline constexpr const char* kBoxVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 surfaceColor;
void main() {
    worldNormal = normalize(mat3(model) * normal);
    surfaceColor = color;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

inline constexpr const char* kBoxFragment = R"(#version 300 es
precision mediump float;
in vec3 worldNormal;
in vec4 surfaceColor;
out vec4 fragColor;
void main() {
    vec3 light = normalize(vec3(-0.4, 0.9, -0.3));
    float diffuse = max(dot(normalize(worldNormal), light), 0.0);
    vec3 lit = surfaceColor.rgb * (0.45 + 0.6 * diffuse);
    fragColor = vec4(lit, surfaceColor.a);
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
