/*
 * Holds the GLSL text of three programs, for lit meshes, the sky background and particles, and
 * puts the header a dialect needs in front of a body. In each pair the vertex stage hands its
 * results to the fragment stage through the `v` variables, whose names and types must agree on
 * both sides. Meshes and particles work out fog with the same formula, written out in both
 * fragment bodies, so a change to one belongs in the other as well.
 */
#include "platform/render/Shaders.h"

namespace platform {

// The header has to come first because GLSL allows nothing but blanks and comments before
// #version, so a body must not carry its own. ES fragment shaders have no default float precision
// and would not compile without the precision lines.
std::string shaderSource(GlslDialect dialect, const char* body) {
    const char* header = dialect == GlslDialect::Es300
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
    return std::string(header) + body;
}

namespace shader_text {

// Lit by ambient light, up to four directional lights and eight lamps, then fogged by distance. Drawn
// instanced: each instance brings its own placement, normal matrix, colour and pattern offset and scale.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aUvTransform; // offset in xy, scale in zw
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Light directions point the way the light travels, hence the minus sign, and are not normalized
// here, so they must arrive at unit length. A lamp of range 10 at distance 5 has fade 0.5, squared
// 0.25: a face square to it takes 0.25 of the lamp's colour, one turned away 0.3 of that, 0.075. A
// vColor.r of 1.5 adds 0.5 to red whatever the light, though fog still covers it.
const char* const meshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uPointCount;
uniform vec4 uPointPosition[8]; // xyz, and the range in w
uniform vec3 uPointColor[8];
uniform vec3 uCamera;
uniform vec3 uFog; // start, end, on (1) or off (0)
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    }
    // Lamps: a pool of light falling off to nothing at the range; faces turned away still catch a little.
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        float fade = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        float facing = 0.3 + 0.7 * max(dot(n, toLight / max(d, 0.0001)), 0.0);
        light += uPointColor[i] * (fade * fade * facing);
    }
    // A colour brighter than white glows: what lies above 1 shines whatever the light (lamps at night).
    vec3 color = base.rgb * light + max(vColor.rgb - 1.0, 0.0);
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// One triangle over the whole screen; each pixel looks up the sky gradient along its view ray.
const char* const skyVertex = R"(
out vec2 vClip;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vClip = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel to the far plane, divides by w and subtracts the camera to get the view
// ray. The square root makes the colour change fastest near the horizon: at up = 0.25 it is
// already halfway to uTop. The vertex stage leaves the triangle at depth 1, so a depth test
// against a buffer cleared to 1 must accept equal values.
const char* const skyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCamera);
    float up = ray.y;
    vec3 color = up >= 0.0 ? mix(uHorizon, uTop, sqrt(up)) : mix(uHorizon, uGround, sqrt(-up));
    fragColor = vec4(color, 1.0);
}
)";

// Each particle is a square of two triangles turned to face the camera, drawn as a soft disc.
const char* const particleVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aCentre + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aSize;
    vCorner = aCorner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opaque up to r = 0.5 and gone at r = 1, which is a corner offset of length 0.5; at length 0.375,
// r is 0.75 and half the alpha is left. Fog thins a particle as well as tinting it, so a distant
// one fades out instead of showing as a disc of fog colour. Colour is not multiplied by alpha
// here; blending has to do that.
const char* const particleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCamera;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float alpha = vColor.a * (1.0 - smoothstep(0.5, 1.0, r));
    vec3 color = vColor.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
        alpha *= 1.0 - f;
    }
    fragColor = vec4(color, alpha);
}
)";

} // namespace shader_text

} // namespace platform
