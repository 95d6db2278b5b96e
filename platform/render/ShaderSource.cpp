/*
 * Holds the GLSL 3.30 sources for meshes, outline masks, simple coloured geometry, sky,
 * post-processing and UI. Stages are joined by the names of their varyings: both world-space
 * vertex stages supply vWorld, vColor and vUv, while the full-screen one supplies the vUv that sky
 * and post read. Attribute locations and uniform names are a contract with the code that feeds
 * them. The mesh stage has room for 8 point lights, so uPointCount must not exceed that. The post
 * stage draws the outline before filter, saturation, contrast and vignette, so outlines are graded
 * with the picture.
 */
#include "platform/render/ShaderSource.h"

namespace platform::shaders {

// Our projections map depth to 0..1; OpenGL clips to -1..1, so every vertex stage remaps z.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor * iTint;
    vUv = aUv;
    gl_Position = uViewProjection * world;
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
}
)";

// Flat shading from the screen-space slope of the surface: every triangle reads as one facet.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform int uBlend;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 color = uColor * vColor * texture(uTexture, vUv);
    vec3 toCamera = uCameraPosition - vWorld;
    if (uLit) {
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, toCamera) < 0.0) n = -n;
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        light += uSunColor * max(dot(n, -uSunDirection), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPositionRange[i].xyz - vWorld;
            float distance = max(length(d), 1e-4);
            float fade = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
            light += uPointColor[i] * fade * fade * max(dot(n, d / distance), 0.0);
        }
        color.rgb *= light;
    }
    float fog = uFogRange.y > uFogRange.x ? clamp((length(toCamera) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    if (uBlend == 2) color.rgb *= 1.0 - fog; else color.rgb = mix(color.rgb, uFogColor, fog);
    if (uBlend == 0) color.a = 1.0;
    fragColor = color;
}
)";

const char* const kMaskFragment = R"(#version 330 core
uniform vec4 uMask;
out vec4 fragColor;
void main() { fragColor = uMask; }
)";

// Takes one model matrix as a uniform where kMeshVertex reads a matrix and tint per instance;
// locations 0 to 2 mean the same in both. The z line works before the divide by w, so it amounts
// to depth * 2 - 1: 0 becomes -1, 0.25 becomes -0.5 and 1 stays 1.
const char* const kSimpleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
}
)";

// Unlit colour with distance fog. A fog range of 40 to 160 gives 0.5 at distance 100; an end not
// beyond the start turns fog off, which also avoids dividing by zero. Additive colour fades to
// black instead of to the fog colour, because adding the fog colour to a frame would brighten it:
// at full fog it adds nothing. Alpha passes through unfogged.
const char* const kSimpleFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uAdditive;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    float fog = uFogRange.y > uFogRange.x ? clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    if (uAdditive) color.rgb *= 1.0 - fog; else color.rgb = mix(color.rgb, uFogColor, fog);
    fragColor = color;
}
)";

// Covers the screen with one triangle made from the vertex number alone, so draw exactly 3
// vertices and supply no attributes. Numbers 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which
// land at (-1,-1), (3,-1) and (-1,3). The parts outside the screen are clipped, leaving vUv
// running from 0 to 1 across the visible area.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel from the camera axes; with unit axes, uHalfExtent is the
// tangent of half the view angle across and up. Both gradients start from uHorizon at dir.y = 0,
// so they meet without a seam, and the 0.4 power makes them leave it quickly: a height of 0.1 is
// already about 40% of the way. uSunDirection is the way the light travels, hence the minus sign.
// The power of 400 draws the small disc, the power of 12 the wide glow.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vUv;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uHalfExtent;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec2 ndc = vUv * 2.0 - 1.0;
    vec3 dir = normalize(uForward + uRight * ndc.x * uHalfExtent.x + uUp * ndc.y * uHalfExtent.y);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.4)) : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

// Outline: a pixel outside every highlighted shape takes the colour of a highlighted pixel
// within that shape's width (the mask keeps colour in rgb and width in alpha).
const char* const kPostFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uMask;
uniform bool uOutline;
uniform float uMaxWidth;
uniform float uReach;
uniform vec4 uOutlineArea;
uniform vec2 uTexel;
uniform vec3 uFilter;
uniform float uSaturation;
uniform float uContrast;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec3 color = texture(uScene, vUv).rgb;
    bool near = all(greaterThanEqual(vUv, uOutlineArea.xy)) && all(lessThanEqual(vUv, uOutlineArea.zw));
    if (uOutline && near && texture(uMask, vUv).a == 0.0) {
        float best = 1e9;
        vec3 edge = vec3(0.0);
        for (int a = 0; a < 8; ++a) {
            float angle = float(a) * 0.7853982;
            vec2 dir = vec2(cos(angle), sin(angle));
            for (float reach = 1.0; reach <= uReach; reach += 1.0) {
                vec4 m = texture(uMask, vUv + dir * reach * uTexel);
                if (m.a > 0.0 && reach <= m.a * uMaxWidth + 0.5 && reach < best) {
                    best = reach;
                    edge = m.rgb;
                }
            }
        }
        if (best < 1e9) color = edge;
    }
    color *= uFilter;
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luminance), color, uSaturation);
    color = (color - 0.5) * uContrast + 0.5;
    float d = length((vUv - 0.5) * vec2(1.0, 0.8)) * 1.6;
    color *= 1.0 - uVignette * smoothstep(0.35, 1.0, d);
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// Positions are in the units of uScreen, with the origin at the top left and y downwards, so y is
// flipped here. On a 1280 x 720 screen (0,0) becomes (-1,1) and (1280,720) becomes (1,-1). Texture
// coordinates are at location 1 and colour at 2, the reverse of the mesh and simple stages.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The texel multiplies the vertex colour, alpha included, so a plain coloured shape needs a white
// texel to sample.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace platform::shaders
