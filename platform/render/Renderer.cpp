#include "render/Renderer.h"

#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include "core/Log.h"
#include "render/Camera.h"
#include "render/GlProgram.h"
#include "render/ImageRows.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/PixelFont.h"
#include "render/RenderEnvironment.h"
#include "render/Shaders.h"
#include "scene/Runtime.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace platform {

struct Renderer::GpuMesh {
    MeshHandle keep;  // holds the mesh alive while its buffers exist
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    vec3 center{0.0f};
    float radius = 0.0f;
    std::uint64_t lastUsed = 0;
};

struct Renderer::GpuTexture {
    std::weak_ptr<const OverlayImage> image;
    GLuint texture = 0;
    std::uint64_t version = 0;
};

struct ParticleVertex {
    vec3 position;
    vec2 corner;
    Color color;
};

struct Renderer::Impl {
    std::array<GlProgram, 4> surface;  // by ShadingKind
    GlProgram sky;
    GlProgram particles;
    GlProgram overlay;
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    GLsizeiptr instanceCapacity = 0;
    GLuint particleVao = 0;
    GLuint particleBuffer = 0;
    GLsizeiptr particleCapacity = 0;
    GLuint overlayVao = 0;
    GLuint overlayBuffer = 0;
    GLsizeiptr overlayCapacity = 0;
    GLuint whiteTexture = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const OverlayImage*, GpuTexture> textures;
    std::vector<ParticleVertex> particleVertices;
    std::vector<OverlayVertex> overlayVertices;

    // The frame's camera and environment.
    glm::mat4 viewProjection{1.0f};
    vec3 cameraPosition{0.0f};
    vec3 cameraForward{0.0f, 0.0f, 1.0f};
    vec3 cameraRight{1.0f, 0.0f, 0.0f};
    vec3 cameraUp{0.0f, 1.0f, 0.0f};
    RenderEnvironment defaults;
    const RenderEnvironment* environment = nullptr;
    std::array<vec4, 6> planes{};
    int drawCalls = 0;

    const RenderEnvironment& Env() const { return environment ? *environment : defaults; }

    GpuMesh& Upload(const MeshHandle& handle, std::uint64_t frame) {
        auto [it, added] = meshes.try_emplace(handle.get());
        GpuMesh& gpu = it->second;
        gpu.lastUsed = frame;
        if (!added) return gpu;
        const Mesh& mesh = *handle;
        gpu.keep = handle;
        struct Vertex {
            vec3 position;
            vec3 normal;
            vec2 uv;
        };
        std::vector<Vertex> vertices(mesh.positions.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i].position = mesh.positions[i];
            vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : vec3(0.0f, 1.0f, 0.0f);
            vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2(0.0f);
        }
        auto [low, high] = mesh.BoundsMinMax();
        gpu.center = (low + high) * 0.5f;
        gpu.radius = glm::length(high - low) * 0.5f;
        glGenVertexArrays(1, &gpu.vao);
        glBindVertexArray(gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribDivisor(3 + column, 1);
        }
        glGenBuffers(1, &gpu.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(0);
        return gpu;
    }

    void Release(const GpuMesh& gpu) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }

    // Meshes unused for a few seconds whose only owner is this cache.
    void Evict(std::uint64_t frame) {
        std::erase_if(meshes, [&](const auto& pair) {
            bool stale = pair.second.lastUsed + 300 < frame && pair.second.keep.use_count() == 1;
            if (stale) Release(pair.second);
            return stale;
        });
        std::erase_if(textures, [](const auto& pair) {
            bool gone = pair.second.image.expired();
            if (gone) glDeleteTextures(1, &pair.second.texture);
            return gone;
        });
    }

    bool Visible(const vec3& center, float radius) const {
        for (const vec4& plane : planes) {
            if (glm::dot(vec3(plane), center) + plane.w < -radius) return false;
        }
        return true;
    }

    void Stream(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (bytes > capacity) {
            capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
        } else {
            glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);  // orphan the old storage
        }
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    }

    GLuint TextureFor(const std::shared_ptr<const OverlayImage>& image) {
        if (!image || image->width <= 0 || image->height <= 0 ||
            image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
            return whiteTexture;
        }
        auto [it, added] = textures.try_emplace(image.get());
        GpuTexture& gpu = it->second;
        if (!added && gpu.image.lock() != image) {  // the address was reused by a new image
            glDeleteTextures(1, &gpu.texture);
            gpu.texture = 0;
        }
        if (gpu.texture && gpu.version == image->version) return gpu.texture;
        if (!gpu.texture) {
            glGenTextures(1, &gpu.texture);
            glBindTexture(GL_TEXTURE_2D, gpu.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows from the top go in first, so texture coordinate v = 0 is the image's top row.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        gpu.image = image;
        gpu.version = image->version;
        return gpu.texture;
    }
};

namespace {

void SetColor(GLint location, const Color& color) {
    if (location >= 0) glUniform4f(location, color.r, color.g, color.b, color.a);
}
void SetRgb(GLint location, const Color& color) {
    if (location >= 0) glUniform3f(location, color.r, color.g, color.b);
}
void SetVec3(GLint location, const vec3& value) {
    if (location >= 0) glUniform3f(location, value.x, value.y, value.z);
}

const Camera* FindMainCamera(Runtime& runtime) {
    const Camera* first = nullptr;
    const Camera* named = nullptr;
    runtime.ForEachActiveObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* camera = dynamic_cast<const Camera*>(component.get());
            if (!camera || !camera->IsActiveAndEnabled()) continue;
            if (!first) first = camera;
            if (object.Name() == "Main Camera") named = camera;
        }
        return named == nullptr;
    });
    return named ? named : first;
}

}  // namespace

Renderer::Renderer(SDL_Window* window)
    : _window(window), _impl(std::make_unique<Impl>()), _target(std::make_unique<RenderTarget>()) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    _context = SDL_GL_CreateContext(window);
    if (!_context) {
        throw std::runtime_error(std::string("could not create an OpenGL 3.3 core context (") + SDL_GetError() +
                                 "); the renderer needs OpenGL 3.3 (Mesa's llvmpipe will do)");
    }
    SDL_GL_MakeCurrent(window, _context);
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(_context);
        throw std::runtime_error(fmt::format("the OpenGL context is version {}.{}; the renderer needs 3.3",
                                             epoxy_gl_version() / 10, epoxy_gl_version() % 10));
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself

    Impl& gl = *_impl;
    gl.surface[static_cast<int>(ShadingKind::Lit)] =
        GlProgram("lit", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_LIT 1");
    gl.surface[static_cast<int>(ShadingKind::Unlit)] =
        GlProgram("unlit", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_UNLIT 1");
    gl.surface[static_cast<int>(ShadingKind::Transparent)] =
        GlProgram("transparent", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_TRANSPARENT 1");
    gl.surface[static_cast<int>(ShadingKind::Water)] =
        GlProgram("water", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_WATER 1");
    gl.sky = GlProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    gl.particles = GlProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    gl.overlay = GlProgram("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);

    glGenVertexArrays(1, &gl.emptyVao);
    glGenBuffers(1, &gl.instanceBuffer);

    glGenVertexArrays(1, &gl.particleVao);
    glBindVertexArray(gl.particleVao);
    glGenBuffers(1, &gl.particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.particleBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));

    glGenVertexArrays(1, &gl.overlayVao);
    glBindVertexArray(gl.overlayVao);
    glGenBuffers(1, &gl.overlayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.overlayBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &gl.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, gl.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    Log::Info("render", "OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Renderer::~Renderer() {
    if (!_context) return;
    SDL_GL_MakeCurrent(_window, _context);
    Impl& gl = *_impl;
    for (auto& [mesh, gpu] : gl.meshes) gl.Release(gpu);
    for (auto& [image, gpu] : gl.textures) glDeleteTextures(1, &gpu.texture);
    glDeleteTextures(1, &gl.whiteTexture);
    GLuint buffers[] = {gl.instanceBuffer, gl.particleBuffer, gl.overlayBuffer};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {gl.emptyVao, gl.particleVao, gl.overlayVao};
    glDeleteVertexArrays(3, arrays);
    _impl.reset();  // programs and the target go while the context is current
    _target.reset();
    SDL_GL_DeleteContext(_context);
}

void Renderer::Install(Runtime& runtime) {
    runtime.Systems().render = [this, &runtime] { RenderFrame(runtime); };
}

void Renderer::StepParticles(Runtime& runtime, float dt) {
    _particles.BeginFrame();
    runtime.ForEachActiveObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* effect = dynamic_cast<const ParticleSystem*>(component.get());
            if (!effect || !effect->IsActiveAndEnabled()) continue;
            EmitterSettings settings{effect->Rate(),  effect->Burst(),      effect->Lifetime(), effect->Speed(),
                                     effect->Size(), effect->StartColor(), effect->Looping()};
            _particles.Emitter(effect).Step(settings, effect->IsPlaying(), object.GetTransform().Position(), dt);
        }
        return true;
    });
    _particles.EndFrame();
}

void Renderer::Collect(Runtime& runtime, const Camera& camera) {
    Impl& gl = *_impl;
    _queue.Clear();
    gl.environment = nullptr;
    runtime.ForEachActiveObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
                const MeshHandle& mesh = renderer->GetMesh();
                const Material* material = renderer->GetMaterial();
                if (!mesh || !material || mesh->indices.empty()) continue;
                GpuMesh& gpu = gl.Upload(mesh, _frame);
                const glm::mat4& model = object.GetTransform().LocalToWorldMatrix();
                vec3 center = vec3(model * vec4(gpu.center, 1.0f));
                float scale = std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))});
                if (!gl.Visible(center, gpu.radius * scale)) continue;
                _queue.Add(mesh.get(), material, model, glm::dot(center - gl.cameraPosition, gl.cameraForward));
            } else if (auto* environment = dynamic_cast<const RenderEnvironment*>(component.get())) {
                if (!gl.environment) gl.environment = environment;
            }
        }
        return true;
    });
    (void)camera;
    _queue.Build();
}

void Renderer::DrawSurfaces(float time) {
    Impl& gl = *_impl;
    const RenderEnvironment& env = gl.Env();
    const auto& matrices = _queue.Matrices();
    gl.Stream(gl.instanceBuffer, gl.instanceCapacity, matrices.data(),
              static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)));
    vec3 sun = glm::normalize(env.sunDirection);

    auto drawBatches = [&](const std::vector<DrawBatch>& batches) {
        int current = -1;
        for (const DrawBatch& batch : batches) {
            int kind = static_cast<int>(batch.material->Shading());
            GlProgram& program = gl.surface[static_cast<std::size_t>(kind)];
            if (kind != current) {
                current = kind;
                program.Use();
                glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(gl.viewProjection));
                SetVec3(program.Uniform("uCameraPosition"), gl.cameraPosition);
                SetVec3(program.Uniform("uSunDirection"), sun);
                SetRgb(program.Uniform("uSunColor"), env.sunColor);
                SetRgb(program.Uniform("uAmbientSky"), env.ambientSky);
                SetRgb(program.Uniform("uAmbientGround"), env.ambientGround);
                SetRgb(program.Uniform("uHorizon"), env.skyHorizon);
                SetRgb(program.Uniform("uSkyTop"), env.skyTop);
                glUniform2f(program.Uniform("uFog"), env.fogStart, env.fogEnd);
                glUniform1f(program.Uniform("uTime"), time);
            }
            const Material& material = *batch.material;
            SetColor(program.Uniform("uColor"), material.MainColor());
            SetColor(program.Uniform("uSecondColor"), material.SecondColor());
            glUniform2f(program.Uniform("uFlow"), material.Flow().x, material.Flow().y);
            glUniform2f(program.Uniform("uTiling"), material.Tiling().x, material.Tiling().y);
            glUniform1f(program.Uniform("uEdgeFoam"), material.EdgeFoam());

            GpuMesh& gpu = gl.meshes.at(batch.mesh);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
            auto base = batch.firstInstance * sizeof(glm::mat4);
            for (GLuint column = 0; column < 4; ++column) {
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                      reinterpret_cast<void*>(base + column * sizeof(vec4)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.instanceCount));
            ++gl.drawCalls;
            _stats.instances += static_cast<int>(batch.instanceCount);
        }
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Meshes wind their front faces clockwise as seen in the scene's left-handed axes, which stays
    // clockwise on screen after the view's flip of z.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    drawBatches(_queue.OpaqueBatches());
    glDisable(GL_CULL_FACE);

    // The sky fills what no surface covered, at the far plane.
    gl.sky.Use();
    glm::mat4 inverse = glm::inverse(gl.viewProjection);
    glUniformMatrix4fv(gl.sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    SetRgb(gl.sky.Uniform("uHorizon"), env.skyHorizon);
    SetRgb(gl.sky.Uniform("uSkyTop"), env.skyTop);
    SetVec3(gl.sky.Uniform("uSunDirection"), sun);
    SetRgb(gl.sky.Uniform("uSunColor"), env.sunColor);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gl.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++gl.drawCalls;

    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawBatches(_queue.TransparentBatches());
}

void Renderer::DrawParticles() {
    Impl& gl = *_impl;
    const RenderEnvironment& env = gl.Env();
    auto& vertices = gl.particleVertices;
    vertices.clear();
    // Field iteration order does not matter for soft, faint particles.
    _stats.particles = 0;
    _particles.ForEach([&](const ParticleEmitter& emitter) {
        for (const Particle& particle : emitter.Particles()) {
            float life = particle.Life();
            float half = particle.size * (0.35f + 0.65f * life) * 0.5f;
            Color color = particle.color;
            color.a *= std::min(1.0f, life * 2.5f);
            vec3 right = gl.cameraRight * half;
            vec3 up = gl.cameraUp * half;
            const vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const vec2& corner : corners) {
                vertices.push_back(ParticleVertex{particle.position + right * corner.x + up * corner.y, corner, color});
            }
            ++_stats.particles;
        }
    });
    if (vertices.empty()) return;
    gl.Stream(gl.particleBuffer, gl.particleCapacity, vertices.data(),
              static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)));
    gl.particles.Use();
    glUniformMatrix4fv(gl.particles.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(gl.viewProjection));
    SetVec3(gl.particles.Uniform("uCameraPosition"), gl.cameraPosition);
    SetRgb(gl.particles.Uniform("uHorizon"), env.skyHorizon);
    glUniform2f(gl.particles.Uniform("uFog"), env.fogStart, env.fogEnd);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gl.particleVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++gl.drawCalls;
}

void Renderer::DrawOverlayList(const OverlayList& list) {
    Impl& gl = *_impl;
    if (list.BatchCount() == 0) return;
    auto& vertices = gl.overlayVertices;
    vertices.clear();
    for (std::size_t i = 0; i < list.BatchCount(); ++i) {
        const auto& batch = list.Batches()[i].vertices;
        vertices.insert(vertices.end(), batch.begin(), batch.end());
    }
    if (vertices.empty()) return;
    gl.Stream(gl.overlayBuffer, gl.overlayCapacity, vertices.data(),
              static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)));
    gl.overlay.Use();
    glUniform2f(gl.overlay.Uniform("uScreen"), static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(gl.overlay.Uniform("uImage"), 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.overlayVao);
    GLint first = 0;
    for (std::size_t i = 0; i < list.BatchCount(); ++i) {
        const OverlayBatch& batch = list.Batches()[i];
        auto count = static_cast<GLsizei>(batch.vertices.size());
        if (count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, gl.TextureFor(batch.image));
        glDrawArrays(GL_TRIANGLES, first, count);
        ++gl.drawCalls;
        first += count;
    }
}

void Renderer::FillStats() {
    _statsOverlay.Clear();
    std::string line = fmt::format("{:.1f} MS  {} DC", _stats.frameMs, _stats.drawCalls);
    float pixel = std::max(2.0f, std::round(static_cast<float>(_height) / 320.0f));
    float width = pixelfont::TextWidth(line, pixel);
    vec2 origin{pixel * 3.0f, static_cast<float>(_height) - pixel * 9.0f};
    _statsOverlay.AddQuad(nullptr, origin - vec2(pixel * 2.0f), origin + vec2(width + pixel * 2.0f, pixel * 7.0f),
                          Color{0.0f, 0.0f, 0.0f, 0.55f});
    pixelfont::AddText(_statsOverlay, line, origin, pixel, Color{1.0f, 1.0f, 0.6f, 1.0f});
}

void Renderer::RenderFrame(Runtime& runtime) {
    auto start = std::chrono::steady_clock::now();
    if (_lastFrame.time_since_epoch().count() != 0) {
        double interval = std::chrono::duration<double, std::milli>(start - _lastFrame).count();
        _stats.frameMs = _stats.frameMs <= 0.0 ? interval : _stats.frameMs * 0.9 + interval * 0.1;
    }
    _lastFrame = start;
    ++_frame;
    StepParticles(runtime, runtime.GetTime().deltaTime);
    if (!_drawing) return;

    Impl& gl = *_impl;
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    _width = std::max(_width, 1);
    _height = std::max(_height, 1);
    _target->Ensure(_width, _height);
    _target->Bind();
    gl.drawCalls = 0;
    _stats.instances = 0;

    Camera* camera = const_cast<Camera*>(FindMainCamera(runtime));
    const RenderEnvironment& env = gl.Env();
    glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        float aspect = static_cast<float>(_width) / static_cast<float>(_height);
        camera->SetAspect(aspect);
        const Transform& transform = camera->Owner().GetTransform();
        quat rotation = transform.Rotation();
        gl.cameraPosition = transform.Position();
        gl.cameraForward = rotation * kVecForward;
        gl.cameraRight = rotation * kVecRight;
        gl.cameraUp = rotation * kVecUp;
        // The scene's axes are left-handed (z forward); OpenGL's view looks down -z, hence the flip.
        glm::mat4 world = glm::translate(glm::mat4(1.0f), gl.cameraPosition) * glm::mat4_cast(rotation);
        glm::mat4 view = glm::scale(glm::mat4(1.0f), vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
        glm::mat4 projection =
            camera->Orthographic()
                ? glm::ortho(-camera->OrthographicSize() * aspect, camera->OrthographicSize() * aspect,
                             -camera->OrthographicSize(), camera->OrthographicSize(), camera->NearClipPlane(),
                             camera->FarClipPlane())
                : glm::perspective(glm::radians(camera->FieldOfView()), aspect, camera->NearClipPlane(),
                                   camera->FarClipPlane());
        gl.viewProjection = projection * view;
        // Frustum planes (inward normals) from the rows of the view-projection matrix.
        glm::mat4 m = glm::transpose(gl.viewProjection);
        gl.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (vec4& plane : gl.planes) plane /= glm::length(vec3(plane));

        Collect(runtime, *camera);
        DrawSurfaces(static_cast<float>(runtime.GetTime().time));
        DrawParticles();
    }
    // The UI, when the scene has one, fills the overlay for this frame in drawable pixels.
    if (runtime.HasExtension<UiSystem>()) {
        _overlay.Clear();
        Screen::SetSize(_width, _height);
        runtime.Extension<UiSystem>().Draw(_overlay);
    }
    DrawOverlayList(_overlay);
    if (_showStats) {
        FillStats();
        DrawOverlayList(_statsOverlay);
    }
    _stats.drawCalls = gl.drawCalls;

    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Evict(_frame);
    _stats.renderCpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::Finish() {
    SDL_GL_MakeCurrent(_window, _context);
    glFinish();
}

void Renderer::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = _target->Width();
    height = _target->Height();
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (width == 0 || height == 0) return;
    SDL_GL_MakeCurrent(_window, _context);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target->Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    FlipRows(rgba, static_cast<std::size_t>(width) * 4, static_cast<std::size_t>(height));
}

}  // namespace platform
