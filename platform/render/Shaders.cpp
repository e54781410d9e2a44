#include "render/Shaders.h"

namespace platform::shaders {

// ---- Surfaces: instanced meshes. ----
const char* const kSurfaceVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance, locations 3 to 6
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 linear = mat3(aModel);
    // Scale the normal by the inverse squared axis lengths: right for the per-axis scales of props.
    vec3 inverseScale = vec3(1.0 / max(dot(linear[0], linear[0]), 1e-8),
                             1.0 / max(dot(linear[1], linear[1]), 1e-8),
                             1.0 / max(dot(linear[2], linear[2]), 1e-8));
    vNormal = linear * (aNormal * inverseScale);
    vWorld = world.xyz;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uHorizon;
uniform vec3 uSkyTop;
uniform vec2 uFog;  // start, end
uniform vec4 uColor;
uniform vec4 uSecondColor;
uniform vec2 uFlow;
uniform vec2 uTiling;
uniform float uEdgeFoam;
uniform float uTime;
out vec4 fragColor;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

vec3 ApplyFog(vec3 color, float distanceToCamera) {
    float fog = smoothstep(uFog.x, uFog.y, distanceToCamera);
    return mix(color, uHorizon, fog);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toCamera = uCameraPosition - vWorld;
    float distanceToCamera = length(toCamera);
    vec3 v = toCamera / max(distanceToCamera, 1e-4);
    if (dot(n, v) < 0.0) n = -n;  // both faces are drawn: light the one we see
    vec3 l = normalize(uSunDirection);
    float ndl = dot(n, l);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);

#if defined(SHADE_UNLIT)
    vec3 color = mix(uSecondColor.rgb, uColor.rgb, clamp(n.y * 0.5 + 0.6, 0.0, 1.0));
    fragColor = vec4(ApplyFog(color, distanceToCamera * 0.6), 1.0);
#elif defined(SHADE_WATER)
    vec2 uv = vUv * uTiling + uFlow * uTime;
    float ripples = Noise(uv * vec2(3.0, 1.5));
    float stripes = sin((uv.y + ripples * 0.35) * 6.2831853 * 2.0) * 0.5 + 0.5;
    stripes = smoothstep(0.55, 0.95, stripes);
    vec3 deep = uSecondColor.rgb;
    vec3 shallow = uColor.rgb;
    vec3 color = mix(deep, shallow, 0.35 + 0.65 * ripples);
    color = mix(color, vec3(1.0), stripes * 0.22);
    // Foam along the channel's lips, wobbling with the flow.
    if (uEdgeFoam > 0.0) {
        float edge = min(vUv.x, 1.0 - vUv.x);
        float wobble = (ripples - 0.5) * uEdgeFoam * 0.8;
        float foam = 1.0 - smoothstep(uEdgeFoam * 0.45, uEdgeFoam, edge + wobble);
        color = mix(color, vec3(0.95, 0.99, 1.0), foam * 0.9);
    }
    float diffuse = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    color *= 0.78 + 0.3 * diffuse;
    float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    color = mix(color, mix(uHorizon, vec3(1.0), 0.3), fresnel * 0.35);
    float glint = pow(max(dot(reflect(-l, n), v), 0.0), 60.0);
    color += uSunColor * glint * 0.45;
    fragColor = vec4(ApplyFog(color, distanceToCamera), 1.0);
#else
    // Soft two-tone lighting: the second colour on the shaded side, the main colour in the sun.
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    float lightAmount = smoothstep(0.05, 0.95, wrap);
    vec3 base = mix(uSecondColor.rgb, uColor.rgb, 0.35 + 0.65 * lightAmount);
    vec3 color = base * (ambient * 0.55 + uSunColor * (0.25 + 0.55 * lightAmount));
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.5);
    color += uSkyTop * rim * 0.18;
    vec3 h = normalize(l + v);
    color += uSunColor * pow(max(dot(n, h), 0.0), 48.0) * 0.18;
#if defined(SHADE_TRANSPARENT)
    fragColor = vec4(ApplyFog(color, distanceToCamera), uColor.a);
#else
    fragColor = vec4(ApplyFog(color, distanceToCamera), 1.0);
#endif
#endif
}
)";

// ---- Sky: one triangle over the screen at the far plane. ----
const char* const kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uSkyTop;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    float height = clamp(direction.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uSkyTop, pow(height, 0.55));
    float sun = max(dot(direction, normalize(uSunDirection)), 0.0);
    color += uSunColor * (pow(sun, 300.0) * 0.6 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// ---- Particles: camera-facing quads built on the CPU, one batch. ----
const char* const kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform vec3 uHorizon;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.01) discard;
    vec3 color = mix(vColor.rgb, uHorizon, smoothstep(uFog.x, uFog.y, vDistance));
    fragColor = vec4(color, alpha);
}
)";

// ---- Overlay: triangles in pixels, origin at the lower left. ----
const char* const kOverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = texture(uImage, vUv) * vColor;
}
)";

}  // namespace platform::shaders
