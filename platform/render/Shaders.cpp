/*
 * Holds the GLSL text of the programs that draw surfaces, sky, particles and the overlay, as
 * vertex and fragment strings to be linked in pairs. The strings contain no #version line and
 * leave switches such as SHADE_WATER, VERTEX_RIPPLES and EDGE_FOAM undefined, so the code that
 * compiles them has to put those in front. Values pass from a vertex shader's outputs to fragment
 * inputs of the same name and type, so both stages of a surface program need the same switches.
 * Attribute locations are written into the text and must agree with the vertex buffers' layout,
 * with the model matrix taking four consecutive locations.
 */
#include "render/Shaders.h"

namespace platform::shaders {

// ---- Surfaces: instanced meshes. ----
// Written for a software rasteriser's budget, where every operation of a fragment counts: the light of
// lit, unlit and transparent surfaces, and the water's light and fog, are worked out per vertex (the
// meshes are dense enough for that soft look); a water fragment only mixes its colours, stripes and
// foam. Powers go by repeated squaring; the stripes' sine is a smoothed triangle wave.
const char* const kSurfaceVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance, locations 3 to 6
// Water with contact foam is drawn again over its own depth in places: every program must place a
// vertex exactly alike.
invariant gl_Position;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFog;  // start, end
uniform vec3 uSunDirection;  // normalised
uniform vec3 uSunColor;
uniform vec3 uHorizon;
uniform vec4 uColor;
uniform vec4 uSecondColor;
out vec3 vWorld;
out vec3 vNormal;
#if defined(SHADE_LIT) || defined(SHADE_TRANSPARENT) || defined(SHADE_UNLIT)
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyTop;
out vec3 vColor;  // lit and fogged
#endif
#if defined(SHADE_WATER)
const vec3 kFoamColor = vec3(0.95, 0.99, 1.0);  // also the stripes'
uniform vec3 uCameraForward;
uniform vec2 uFlow;
uniform vec2 uTiling;
uniform float uTime;
uniform float uEdgeFoam;
out float vEdge;      // how far from the channel's lips, across (texture u from 0 to 1)
out float vEyeDepth;  // along the view
#if defined(VERTEX_RIPPLES)
// The water's colour is worked out here, lit and fogged, between the stripes and towards the foam; the
// fragment only finds how much foam and stripe it shows.
out vec3 vCalm;     // the lit water between stripes
out vec3 vToFoam;   // from there to lit foam
out float vPhase;   // of the stripes across the flow
out float vRipples;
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
#else
// Ripples come from a texture per fragment, so the colour is mixed there: only the light is given.
out vec2 vFlow;    // the flowing pattern's coordinates
out float vShade;  // what the water's own colour is multiplied by
out vec3 vLight;   // and what is added to it
#endif
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 linear = mat3(aModel);
    // Scale the normal by the inverse squared axis lengths: right for the per-axis scales of props.
    vec3 inverseScale = vec3(1.0 / max(dot(linear[0], linear[0]), 1e-8),
                             1.0 / max(dot(linear[1], linear[1]), 1e-8),
                             1.0 / max(dot(linear[2], linear[2]), 1e-8));
    vNormal = linear * (aNormal * inverseScale);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;

    vec3 toCamera = uCameraPosition - world.xyz;
    float distanceToCamera = length(toCamera);
    vec3 v = toCamera / max(distanceToCamera, 1e-4);
    vec3 n = normalize(vNormal);
    float nv = dot(n, v);
    if (nv < 0.0) {  // both faces of thin surfaces are drawn: light the one we see
        n = -n;
        nv = -nv;
    }
    float edgeOn = 1.0 - clamp(nv, 0.0, 1.0);
#if defined(SHADE_UNLIT)
    vec3 color = mix(uSecondColor.rgb, uColor.rgb, clamp(n.y * 0.5 + 0.6, 0.0, 1.0));
    vColor = mix(color, uHorizon, smoothstep(uFog.x, uFog.y, distanceToCamera * 0.6));
#elif defined(SHADE_WATER)
    float fog = smoothstep(uFog.x, uFog.y, distanceToCamera);
    vec2 flow = aUv * uTiling + uFlow * uTime;
    vEyeDepth = -dot(toCamera, uCameraForward);
    float diffuse = clamp(dot(n, uSunDirection) * 0.5 + 0.5, 0.0, 1.0);
    float fresnel = edgeOn * edgeOn * edgeOn * 0.35;
    float glint = max(dot(reflect(-uSunDirection, n), v), 0.0);
    glint *= glint;  // ^2
    glint *= glint;  // ^4
    glint *= glint;  // ^8
    glint *= glint;  // ^16
    glint *= glint;  // ^32
    glint *= glint;  // ^64
    // The colour in the diffuse light, towards the sky's reflection by the fresnel term, plus the sun's
    // glint, then into the fog: one product and one sum.
    float shade = (0.78 + 0.3 * diffuse) * (1.0 - fresnel) * (1.0 - fog);
    vec3 light = (mix(uHorizon, vec3(1.0), 0.3) * fresnel + uSunColor * (glint * 0.45)) * (1.0 - fog) + uHorizon * fog;
    // Across runs from lip to lip; on a channel with an even number of sides no triangle spans its middle,
    // so the distance to the nearer lip is linear over each triangle.
    vEdge = min(aUv.x, 1.0 - aUv.x);
#if defined(VERTEX_RIPPLES)
    float ripples = Noise(flow * vec2(3.0, 1.5));
    vec3 color = mix(uSecondColor.rgb, uColor.rgb, 0.35 + 0.65 * ripples);
    vCalm = color * shade + light;
    vToFoam = (kFoamColor - color) * shade;
    vPhase = flow.y * 2.0 + ripples * 0.7 + 0.25;
    vEdge += (ripples - 0.5) * uEdgeFoam * 0.8;  // the foam's edge wobbles with the flow
    vRipples = ripples;
#else
    vFlow = flow;
    vShade = shade;
    vLight = light;
#endif
#elif defined(SHADE_LIT) || defined(SHADE_TRANSPARENT)
    // Soft two-tone lighting: the second colour on the shaded side, the main colour in the sun.
    float lightAmount = smoothstep(0.05, 0.95, clamp(dot(n, uSunDirection) * 0.5 + 0.5, 0.0, 1.0));
    vec3 base = mix(uSecondColor.rgb, uColor.rgb, 0.35 + 0.65 * lightAmount);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient * 0.55 + uSunColor * (0.25 + 0.55 * lightAmount));
    color += uSkyTop * (edgeOn * edgeOn * sqrt(edgeOn) * 0.18);  // rim, edgeOn^2.5
    float highlight = max(dot(n, normalize(uSunDirection + v)), 0.0);
    highlight *= highlight;  // ^2
    highlight *= highlight;  // ^4
    highlight *= highlight;  // ^8
    highlight *= highlight;  // ^16
    float sixteenth = highlight;
    highlight *= highlight;  // ^32
    color += uSunColor * (highlight * sixteenth * 0.18);  // ^48
    vColor = mix(color, uHorizon, smoothstep(uFog.x, uFog.y, distanceToCamera));
#endif
}
)";

// Both ripple modes of the water arrive at the same calm, toFoam, ripples and phase, so the stripe
// and foam code below serves either; keep their constants equal to the vertex shader's. Dividing
// by kNoiseCells makes one noise cell span one unit, as in the vertex Noise. A stripe peaks where
// fract(phase) is 0.5: w is 1 and whiten 0.22. Full edge foam there gives 1 - 0.78 * 0.1 = 0.922,
// so the two layers never exceed white. With uEdgeFoam 0.1, foam is full up to edge 0.045 and gone
// at 0.1. Contact foam carries its strength in alpha, at most 0.9, and therefore needs blending.
const char* const kSurfaceFragment = R"(
precision highp float;
uniform vec4 uColor;
uniform vec4 uSecondColor;
out vec4 fragColor;
#if defined(SHADE_LIT) || defined(SHADE_TRANSPARENT) || defined(SHADE_UNLIT)
in vec3 vColor;
#endif
#if defined(SHADE_WATER)
const vec3 kFoamColor = vec3(0.95, 0.99, 1.0);
in float vEdge;
in float vEyeDepth;
#if defined(VERTEX_RIPPLES)
in vec3 vCalm;
in vec3 vToFoam;
in float vPhase;
in float vRipples;
#else
in vec2 vFlow;
in float vShade;
in vec3 vLight;
uniform sampler2D uNoise;  // tiling value noise, kNoiseCells cells across
const float kNoiseCells = 16.0;
#endif
#if defined(EDGE_FOAM)
uniform float uEdgeFoam;
#endif
#if defined(CONTACT_FOAM)
in vec3 vNormal;
uniform float uContactFoam;
uniform highp sampler2D uSceneDepth;  // of opaque surfaces
uniform sampler2D uSceneNormals;      // world-space normals of opaque surfaces, as n / 2 + 1/2
uniform vec4 uScreenToTexel;          // the two textures' sizes over the screen's
// Distance along the view of a depth-buffer value d: (x + y d) / (z - w d).
uniform vec4 uEyeDepth;
#endif
#endif

void main() {
#if defined(SHADE_WATER)
#if defined(VERTEX_RIPPLES)
    float ripples = vRipples;
    vec3 calm = vCalm;
    vec3 toFoam = vToFoam;
    float phase = vPhase;
    float edge = vEdge;
#else
    float ripples = texture(uNoise, vFlow * (vec2(3.0, 1.5) / kNoiseCells)).r;
    vec3 color = mix(uSecondColor.rgb, uColor.rgb, 0.35 + 0.65 * ripples);
    vec3 calm = color * vShade + vLight;
    vec3 toFoam = (kFoamColor - color) * vShade;
    float phase = vFlow.y * 2.0 + ripples * 0.7 + 0.25;
#if defined(EDGE_FOAM)
    float edge = vEdge + (ripples - 0.5) * uEdgeFoam * 0.8;
#endif
#endif
#if defined(CONTACT_FOAM)
    // Drawn over the water already on screen, blended: foam where the water meets something. Its reach
    // is the gap along the view between the water and the opaque surface behind it, farther from a
    // surface that stands upright in the water than from one that lies along it, its edge wobbling
    // with the flow.
    float sceneDepth = texelFetch(uSceneDepth, ivec2(gl_FragCoord.xy * uScreenToTexel.xy), 0).r;
    vec3 sceneNormal = texelFetch(uSceneNormals, ivec2(gl_FragCoord.xy * uScreenToTexel.zw), 0).xyz * 2.0 - 1.0;
    float gap = (uEyeDepth.x + uEyeDepth.y * sceneDepth) / (uEyeDepth.z - uEyeDepth.w * sceneDepth) - vEyeDepth;
    float reach = uContactFoam * (1.0 - 0.66 * abs(dot(sceneNormal, vNormal)));
    // What lies in front of the water (seen at the textures' coarser grid along its outline) is no contact.
    float foam = step(0.0, gap) * (1.0 - smoothstep(reach * 0.35, reach, gap + (ripples - 0.5) * reach * 0.6));
    fragColor = vec4(calm + toFoam, foam * 0.9);
#else
    // Stripes across the flow: a triangle wave of the phase, eased into bands.
    float w = 1.0 - abs(2.0 * fract(phase) - 1.0);
    float whiten = smoothstep(0.534, 0.865, w) * 0.22;
#if defined(EDGE_FOAM)
    // Foam along the channel's lips.
    float foam = 1.0 - smoothstep(uEdgeFoam * 0.45, uEdgeFoam, edge);
    whiten = 1.0 - (1.0 - whiten) * (1.0 - foam * 0.9);
#endif
    fragColor = vec4(calm + toFoam * whiten, 1.0);
#endif
#elif defined(SHADE_TRANSPARENT)
    fragColor = vec4(vColor, uColor.a);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// ---- Replacement shaders: surfaces drawn into a camera's texture. ----
// World-space normals facing the camera, as colours (n / 2 + 1/2).
const char* const kNormalsFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
    fragColor = vec4(n * 0.5 + 0.5, 1.0);
}
)";

// Depth only.
const char* const kDepthFragment = R"(
precision highp float;
void main() {}
)";

// ---- Sky: the part of the screen above the horizon, at the far plane. ----
const char* const kSkyVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;  // in normalised device coordinates
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // The ray through this corner; it varies linearly over the screen, so it is only normalised later.
    vec4 near = uInverseViewProjection * vec4(aCorner, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// The direction is normalised per fragment because interpolation between corners changes its
// length, and the powers below need a true cosine. Clamping the height gives rays below the
// horizon the plain horizon colour and keeps pow away from negative input; a height of 0.25 is
// already about 47% of the way to uSkyTop. The sun is a tight disc plus a wide glow: looking
// straight at it adds 0.6 + 0.12 = 0.72 of uSunColor, while 10 degrees away the disc adds about
// 0.007 and the glow still 0.1. Rays pointing away from the sun get neither, as the cosine is cut
// at 0.
const char* const kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uSkyTop;
uniform vec3 uSunDirection;  // normalised
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vDirection);
    float height = clamp(direction.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uSkyTop, pow(height, 0.55));
    float sun = max(dot(direction, uSunDirection), 0.0);
    float sun4 = sun * sun;
    sun4 *= sun4;
    float sun12 = sun4 * sun4 * sun4;
    float sun256 = sun12 * sun4;  // ^16
    sun256 *= sun256;             // ^32
    sun256 *= sun256;             // ^64
    sun256 *= sun256;             // ^128
    sun256 *= sun256;             // ^256
    color += uSunColor * (sun256 * sun12 * sun12 * sun12 * 0.6 + sun12 * 0.12);  // ^292 and ^12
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
uniform vec3 uHorizon;
uniform vec2 uFog;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    // A particle is small: its fog is the same over its quad.
    vColor = vec4(mix(aColor.rgb, uHorizon, smoothstep(uFog.x, uFog.y, length(aPosition - uCameraPosition))), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Turns the quad into a soft round spot: alpha is untouched up to 0.55 from the centre in corner
// units and falls smoothly to zero at 1. A particle with alpha 0.8 has 0.4 left at distance 0.775,
// halfway through the fade, and a corner at (1, 1) has none. Fragments at or below 0.01 are
// discarded, so they write neither colour nor depth. The colour is not multiplied by alpha here,
// so the blend function has to do that. Fog has already been mixed into the colour by the vertex
// shader and leaves alpha alone, so distant particles take on the horizon colour without becoming
// more transparent.
const char* const kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    if (alpha <= 0.01) discard;
    fragColor = vec4(vColor.rgb, alpha);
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

// Multiplies the image by the vertex colour in all four channels, so a white vertex shows the
// image unchanged, a white texel shows the plain vertex colour, and alphas of 0.5 and 0.5 give
// 0.25. An image has to be bound for untextured shapes too, since there is no branch without one.
// Nothing is discarded: a fully transparent fragment still reaches the blend stage, and
// overlapping triangles depend on the order they are drawn in. The vertex shader maps pixels to
// clip space, so with uScreen.x at 1280 an x of 320 lands at -0.5, and positions outside the
// screen are clipped.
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
