#pragma once
// GLSL for the scene passes, written to the subset GL 3.3 core and GLES 3.0 share:
// explicit precisions, constant indices into sampler arrays, no integer-texture tricks.
#include <string>

namespace eng::shaders {

inline constexpr int kMaxBones = 32;
inline constexpr int kMaxSlots = 10;

// Rigid skinning: every vertex follows one bone; its slot picks colour, offset and the
// texture unit that holds its slot's texture (slots that share a texture share a unit).
inline constexpr const char* kSceneVertex = R"(
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec2 aBoneSlot;
uniform mat4 uBones[32];
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uSlotColor[10];
uniform vec2 uSlotOffset[10];
uniform int uSlotUnit[10];
uniform float uNormalOffset;
uniform vec3 uCameraPos;
// Fog factor = clamp(x d + y) * 2^-(z d + w d^2) at distance d; 1 is no fog.
uniform vec4 uFog;
out float vFog;
out vec3 vNormal;
out vec2 vUv;
// A triangle's corners share one slot: its colour need not be interpolated.
flat out vec4 vColor;
out vec3 vLightPos;
flat out int vUnit;
void main() {
    mat4 bone = uBones[int(aBoneSlot.x)];
    int slot = min(int(aBoneSlot.y), 9);
    vec4 world = bone * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(bone) * aNormal);
    // Per vertex: the pixels would pay a square root and an exponential each.
    float d = distance(world.xyz, uCameraPos);
    vFog = clamp(uFog.x * d + uFog.y, 0.0, 1.0) * exp2(-(uFog.z + uFog.w * d) * d);
    vNormal = n;
    vUv = aUv + uSlotOffset[slot];
    vColor = uSlotColor[slot];
    vUnit = uSlotUnit[slot];
    // Pushing the lookup along the normal keeps lit faces free of acne without a big bias.
    // The sun's projection is orthographic: no divide by w.
    vLightPos = (uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
    gl_Position = uViewProj * world;
}
)";

// The fragment stage for `units` texture units. The software renderer runs every branch of
// an if for every pixel, so each unit costs a lookup: a program per count keeps the pitch
// and the crowd at one. `cutout` discards the texels under half alpha; without it, depth
// can be tested before shading.
inline std::string sceneFragment(int units, bool cutout) {
    std::string s = R"(
precision highp float;
precision highp int;
precision highp sampler2DShadow;
uniform sampler2D uTex[)" + std::to_string(units) + R"(];
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uFogColor;
in float vFog;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in vec3 vLightPos;
flat in int vUnit;
out vec4 fragColor;
)";
    if (units == 1) {
        s += "vec4 slotTexture() { return texture(uTex[0], vUv); }\n";
    } else {
        // Derivatives come from outside the branches: they are undefined in divergent flow.
        s += "vec4 slotTexture() {\n    vec2 dx = dFdx(vUv), dy = dFdy(vUv);\n";
        for (int i = 0; i + 1 < units; ++i)
            s += "    if (vUnit == " + std::to_string(i) + ") return textureGrad(uTex[" + std::to_string(i) +
                 "], vUv, dx, dy);\n";
        s += "    return textureGrad(uTex[" + std::to_string(units - 1) + "], vUv, dx, dy);\n}\n";
    }
    s += R"(
float sunVisibility() {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vLightPos * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    // Beyond the casters' far side is still behind them.
    p.z = min(p.z, 0.9999);
    // One filtered comparison blends the four nearest texels: a 2x2 filter for one lookup.
    return texture(uShadowMap, p);
}

void main() {
    vec4 base = slotTexture() * vColor;
)";
    if (cutout) s += "    if (base.a < 0.5) discard;\n";
    s += R"(    vec3 c = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, uToLight), 0.0);
        if (diffuse > 0.0) diffuse *= sunVisibility();
        // Sky above, grass bounce below: a cheap hemisphere keeps the shade sides readable.
        float hemi = mix(0.75, 1.1, n.y * 0.5 + 0.5);
        c *= uAmbient * hemi + uLightColor * diffuse;
    }
    c = mix(uFogColor, c, vFog);
    fragColor = vec4(c, 1.0);
}
)";
    return s;
}

inline constexpr const char* kShadowVertex = R"(
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in uvec2 aBoneSlot;
uniform mat4 uBones[32];
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uBones[int(aBoneSlot.x)] * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
precision highp float;
void main() {}
)";

// The background of a camera that clears: its clear colour overhead, fading into the fog
// colour (or a paler clear colour) at the horizon, so distant geometry melts into the sky.
// Drawn last at the far plane, so it only shades the pixels nothing else covered.
inline constexpr const char* kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision highp float;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(dir.y * 2.2, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, pow(up, 0.6)), 1.0);
}
)";

}  // namespace eng::shaders
