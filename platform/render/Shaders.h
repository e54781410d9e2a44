// The renderer's GLSL sources, written for OpenGL 3.3 core and kept within what GLES 3.0 accepts
// (explicit precision, attribute locations, no fixed function). Surfaces share one vertex stage and
// pick their shading with a #define: SHADE_LIT, SHADE_UNLIT, SHADE_TRANSPARENT or SHADE_WATER; the
// replacement shaders (normals, depth) share the surface vertex stage too.
#pragma once

namespace platform::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kNormalsFragment;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace platform::shaders
