/*
 * Draws two full-screen quads in a fixed order, the water at depth 0.0 and then the lit layer at
 * 0.5, so that the second loses the depth test. The constructor makes the context, builds both
 * shader variants, uploads the geometry and sets the uniforms that stay constant, which leaves
 * Draw only the time to update. Draw and Finish make the context current and leave it so, and a
 * caller's queries can then be created on it.
 */
#include "FloorProgram.h"

#include "render/GlProgram.h"
#include "render/Shaders.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace bench {

namespace {

// A quad over the whole screen at a depth in normalised device coordinates: position, normal, uv.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

}  // namespace

struct FloorProgram::Impl {
    platform::GlProgram water;
    platform::GlProgram lit;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint instances = 0;
    GLuint indices = 0;
    // The drawable size in pixels, read again by every Draw.
    int width = 0;
    int height = 0;
};

FloorProgram::FloorProgram(SDL_Window* window) : _window(window), _impl(std::make_unique<Impl>()) {
    // SDL applies these attributes when it creates a context, so they have to come before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    _context = SDL_GL_CreateContext(window);
    if (!_context)
        throw std::runtime_error(std::string("the floor program has no OpenGL context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window, _context);
    SDL_GL_SetSwapInterval(0);
    Impl& gl = *_impl;
    // The slide's own water: edge foam, ripples worked out per vertex.
    gl.water = platform::GlProgram("floor water", platform::shaders::kSurfaceVertex,
                                   platform::shaders::kSurfaceFragment,
                                   "#define SHADE_WATER 1\n#define EDGE_FOAM 1\n#define VERTEX_RIPPLES 1\n");
    gl.lit = platform::GlProgram("floor lit", platform::shaders::kSurfaceVertex,
                                 platform::shaders::kSurfaceFragment, "#define SHADE_LIT 1\n");

    // Two quads: the water at the middle of the depth range, the lit layer behind it.
    const Vertex quads[8] = {{{-1, -1, 0.0f}, {0, 0, 1}, {0.0f, 0}}, {{1, -1, 0.0f}, {0, 0, 1}, {1.0f, 0}},
                             {{1, 1, 0.0f}, {0, 0, 1}, {1.0f, 8}},   {{-1, 1, 0.0f}, {0, 0, 1}, {0.0f, 8}},
                             {{-1, -1, 0.5f}, {0, 0, 1}, {0.0f, 0}}, {{1, -1, 0.5f}, {0, 0, 1}, {1.0f, 0}},
                             {{1, 1, 0.5f}, {0, 0, 1}, {1.0f, 1}},   {{-1, 1, 0.5f}, {0, 0, 1}, {0.0f, 1}}};
    glGenVertexArrays(1, &gl.vao);
    // The vertex array records the attribute setup and the element buffer binding made while it is
    // bound, so Draw has to bind nothing else for its geometry.
    glBindVertexArray(gl.vao);
    glGenBuffers(1, &gl.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof quads, quads, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A pointer call also captures the buffer bound to GL_ARRAY_BUFFER at that moment: the
    // vertices must still be bound here, and the instances for the matrix below.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // One instance with the identity model matrix.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glGenBuffers(1, &gl.instances);
    glBindBuffer(GL_ARRAY_BUFFER, gl.instances);
    glBufferData(GL_ARRAY_BUFFER, sizeof identity, identity, GL_STATIC_DRAW);
    // A matrix attribute takes one location per column, here 3 to 6, with 16 bytes between
    // columns: column 2 goes to location 5 at offset 32. The divisor of 1 advances the matrix per
    // instance; without it the second vertex would already read past the single 64-byte matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof identity,
                              reinterpret_cast<void*>(static_cast<std::size_t>(column) * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + column, 1);
    }
    // One quad's two triangles; both quads use this list, the second through a base vertex.
    const GLuint indices[6] = {0, 1, 2, 0, 2, 3};
    glGenBuffers(1, &gl.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glBindVertexArray(0);

    // Uniform values stay with their program, so setting them once is enough. Use comes first
    // because glUniform writes to the program in use, which is also why each program's own values
    // follow its setCommon call.
    auto setCommon = [](platform::GlProgram& program) {
        program.Use();
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, identity);
        glUniform3f(program.Uniform("uCameraPosition"), 0.0f, 0.0f, 3.0f);
        glUniform2f(program.Uniform("uFog"), 60.0f, 140.0f);
        glUniform3f(program.Uniform("uSunDirection"), 0.3f, 0.8f, 0.52f);
        glUniform3f(program.Uniform("uSunColor"), 1.0f, 0.97f, 0.9f);
        glUniform3f(program.Uniform("uHorizon"), 0.8f, 0.9f, 1.0f);
        glUniform3f(program.Uniform("uAmbientSky"), 0.7f, 0.8f, 1.0f);
        glUniform3f(program.Uniform("uAmbientGround"), 0.5f, 0.6f, 0.4f);
        glUniform3f(program.Uniform("uSkyTop"), 0.4f, 0.7f, 1.0f);
        glUniform3f(program.Uniform("uCameraForward"), 0.0f, 0.0f, -1.0f);
    };
    setCommon(gl.water);
    glUniform4f(gl.water.Uniform("uColor"), 0.44f, 0.83f, 0.97f, 1.0f);
    glUniform4f(gl.water.Uniform("uSecondColor"), 0.16f, 0.58f, 0.84f, 1.0f);
    glUniform2f(gl.water.Uniform("uFlow"), 0.0f, -0.6f);
    glUniform2f(gl.water.Uniform("uTiling"), 1.0f, 1.2f);
    glUniform1f(gl.water.Uniform("uEdgeFoam"), 0.07f);
    setCommon(gl.lit);
    glUniform4f(gl.lit.Uniform("uColor"), 0.65f, 0.88f, 0.48f, 1.0f);
    glUniform4f(gl.lit.Uniform("uSecondColor"), 0.45f, 0.75f, 0.35f, 1.0f);
}

FloorProgram::~FloorProgram() {
    if (!_context) return;
    // The deletes act on whichever context is current, and another one may have been made current
    // since the last Draw.
    SDL_GL_MakeCurrent(_window, _context);
    Impl& gl = *_impl;
    glDeleteBuffers(1, &gl.vertices);
    glDeleteBuffers(1, &gl.instances);
    glDeleteBuffers(1, &gl.indices);
    glDeleteVertexArrays(1, &gl.vao);
    // The programs go while their context still exists, hence before it is deleted.
    _impl.reset();
    SDL_GL_DeleteContext(_context);
}

void FloorProgram::Draw(float time) {
    SDL_GL_MakeCurrent(_window, _context);
    Impl& gl = *_impl;
    SDL_GL_GetDrawableSize(_window, &gl.width, &gl.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, gl.width, gl.height);
    glClearColor(0.8f, 0.9f, 1.0f, 1.0f);
    // The depth mask also governs glClear, so depth writes must be on for the depth buffer to be
    // cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBindVertexArray(gl.vao);
    gl.water.Use();
    glUniform1f(gl.water.Uniform("uTime"), time);
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, 1);
    gl.lit.Use();
    // Base vertex 4 is added to every index, so 0, 1, 2, 0, 2, 3 fetches vertices 4, 5, 6, 4, 6,
    // 7, the quad at 0.5. It must come after the water, whose nearer depth makes GL_LESS fail.
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, 1, 4);
    glBindVertexArray(0);
}

void FloorProgram::Finish() {
    SDL_GL_MakeCurrent(_window, _context);
    // Blocks the calling thread, so a clock stopped after this includes the drawing itself.
    glFinish();
}

}  // namespace bench
