/*
 * Draws each frame of a scene with OpenGL 3.3, from a walk over its active objects to the finished
 * screen image. RenderFrame steps the particles, collects meshes, cameras and environment, queues
 * what the main camera sees, finds where water meets things, and plans the texture passes from
 * that. Those passes leave a depth and a normals texture behind, which DrawScreen feeds to the
 * water before sky, transparent surfaces and particles; the overlay goes on top. The passes share
 * GL state and one instance buffer, so each sets the depth, blend and scissor state it relies on,
 * and a queue's matrices must be streamed before its batches are drawn.
 */
#include "render/Renderer.h"

#include "core/Log.h"
#include "render/Camera.h"
#include "render/GlProgram.h"
#include "render/GpuResources.h"
#include "render/ImageRows.h"
#include "render/MeshRenderer.h"
#include "render/NoiseImage.h"
#include "render/ParticleSystem.h"
#include "render/PixelFont.h"
#include "render/ProgramCache.h"
#include "render/RenderEnvironment.h"
#include "render/RenderTarget.h"
#include "render/RenderTexture.h"
#include "render/Shaders.h"
#include "render/WaterContact.h"
#include "scene/Runtime.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace platform {

// One corner of a particle's quad as the particle shader reads it. The constructor describes this
// layout to GL with offsetof, so a field added or retyped here needs its attribute pointer changed
// there too.
struct ParticleVertex {
    vec3 position;
    vec2 corner;
    Color color;
};

namespace {

// Texture units of the water's samplers.
constexpr GLint kNoiseUnit = 1;
// Unit 0 is left out of these because the overlay binds its images there; the water's textures
// therefore stay bound while overlay images come and go.
constexpr GLint kSceneDepthUnit = 2;
constexpr GLint kSceneNormalsUnit = 3;
// The ripple noise: lattice cells across the tiling image and texels per cell (see kSurfaceFragment).
constexpr int kNoiseCells = 16;
constexpr int kNoiseTexelsPerCell = 8;
// The replacement shader a camera names to draw the world-space normals of opaque surfaces.
constexpr std::string_view kNormalsShaderName = "Normals";
constexpr std::string_view kRenderTypeTag = "RenderType";
// The three variant values are single bits, so their sum indexes the eight water programs
// directly: edge foam with vertex ripples is 1 | 4 = 5, and water with none of them is 0.
constexpr std::size_t kEdgeFoamVariant = 1;
constexpr std::size_t kContactFoamVariant = 2;
constexpr std::size_t kVertexRipplesVariant = 4;
// At most this many screen rectangles get contact foam; more are merged.
constexpr std::size_t kMaxContactRects = 3;
// Contact foam may show this far outside what the water meets on screen: a texel of the depth and
// normals textures drawn at down to a quarter of the screen's size, and a pixel to spare.
constexpr int kContactMarginPixels = 5;
// Water meshes are cut into runs of this many triangles to find where they meet things.
constexpr std::uint32_t kContactChunkTriangles = 120;

// OpenGL gives location -1 for a uniform that a linked program does not use, so these helpers can
// be called for any variant without knowing which uniforms it kept.
void SetColor(GLint location, const Color& color) {
    if (location >= 0) glUniform4f(location, color.r, color.g, color.b, color.a);
}
void SetRgb(GLint location, const Color& color) {
    if (location >= 0) glUniform3f(location, color.r, color.g, color.b);
}
void SetVec3(GLint location, const vec3& value) {
    if (location >= 0) glUniform3f(location, value.x, value.y, value.z);
}

// Compares the view-projection matrices number by number, with a small tolerance for rounding.
// Views that pass can share one draw list, which lets DrawCameraTexture skip culling for a camera
// that copies the main one.
bool SameView(const FrameView& a, const FrameView& b) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (std::fabs(a.viewProjection[column][row] - b.viewProjection[column][row]) > 1e-5f) return false;
        }
    }
    return true;
}

// Whether a camera's replacement shader draws a surface, by the surface's tag.
bool ReplacementDraws(const Camera& camera, const Material& material) {
    // A camera without a replacement shader draws everything with the surfaces' own shading. With
    // an unknown one it draws nothing, and DrawCameraTexture warns about that.
    if (camera.ReplacementShader().empty()) return true;
    if (camera.ReplacementShader() != kNormalsShaderName) return false;
    // The normals shader has a variant for "Opaque" surfaces only, picked by their "RenderType" tag; by
    // any other tag it draws nothing.
    return camera.ReplacementTag() == kRenderTypeTag && material.RenderType() == "Opaque";
}

// Whether the sky shader's sun glow (see kSkyFragment) adds anything an 8-bit screen shows to a ray
// below the horizon: the nearest such ray to the sun meets it at the sun's height, or level with it.
bool SunGlowsBelowHorizon(const vec3& sun, const Color& sunColor) {
    // The cosine of the angle between the sun and the nearest ray at or below the horizon. At
    // sun.y = 0.6 it is 0.8, the wide term gives 0.12 * 0.8^12 = 0.008, and a white sun passes the
    // limit of half an 8-bit step, 0.002. At sun.y = 0.8 it is 0.6, the glow falls to about
    // 0.0003, and the part below the horizon can be left out.
    const float nearest = sun.y <= 0.0f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - sun.y * sun.y));
    const float glow = 0.6f * std::pow(nearest, 292.0f) + 0.12f * std::pow(nearest, 12.0f);
    return glow * std::max({sunColor.r, sunColor.g, sunColor.b}) >= 0.5f / 255.0f;
}

}  // namespace

// The renderer's GL objects, its scratch vectors and the current frame's findings. The vectors are
// members so that their memory is reused from frame to frame; what they hold is rebuilt before it
// is read. The destructor must destroy this while the context is current, because programs and
// targets own GL objects.
struct Renderer::Impl {
    std::array<LazyProgram, 4> surface;  // by ShadingKind, but water
    std::array<LazyProgram, 8> water;    // by kEdgeFoamVariant | kContactFoamVariant | kVertexRipplesVariant
    LazyProgram normals;
    LazyProgram depth;
    LazyProgram sky;
    LazyProgram particles;
    LazyProgram overlay;
    std::unique_ptr<ProgramCache> programCache;  // none: every program compiled
    GLuint skyVao = 0;
    GLuint skyBuffer = 0;
    GLsizeiptr skyCapacity = 0;
    GLuint instanceBuffer = 0;
    GLsizeiptr instanceCapacity = 0;
    // Compared by address alone, so it must be reset whenever the queue it points to is refilled;
    // otherwise UseMatrices would skip the upload and draw with stale matrices.
    const DrawQueue* streamed = nullptr;  // whose matrices the instance buffer holds
    GLuint particleVao = 0;
    GLuint particleBuffer = 0;
    GLsizeiptr particleCapacity = 0;
    GLuint overlayVao = 0;
    GLuint overlayBuffer = 0;
    GLsizeiptr overlayCapacity = 0;
    GLuint noiseTexture = 0;
    GLuint farDepthTexture = 0;    // stands in for the depth texture when none was drawn
    GLuint noNormalsTexture = 0;   // and for the normals
    GpuResources resources;  // meshes' buffers, overlay images' textures
    struct CameraTarget {
        // Weak, so that this map does not keep a texture alive after its last user has let go of
        // it; RenderFrame drops the expired entries at the end of a drawn frame.
        std::weak_ptr<RenderTexture> texture;
        RenderTarget target;
    };
    std::unordered_map<const RenderTexture*, CameraTarget> targets;  // by the texture a camera draws into
    RenderTarget depthTarget;
    std::unique_ptr<RenderTarget> screenTarget;  // only when the window has no depth buffer
    std::vector<ParticleVertex> particleVertices;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<vec2> skyCorners;
    std::vector<DrawBatch> filtered;  // the batches a replacement shader or the depth pass draws
    std::vector<GLsizei> runCounts;   // of the runs one call draws
    std::vector<const void*> runOffsets;

    // What the frame's walk over the scene found.
    struct Candidate {
        // These pointers are borrowed from the scene and from the mesh buffers. They hold for one
        // frame: Collect rebuilds the list, and buffers are evicted only after the last draw.
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        vec3 center;
        float radius;
        float scale;  // the model's largest axis scale
        GpuMesh* gpu;
    };
    std::vector<Candidate> candidates;
    // Each entry pairs an index into candidates with the first item that candidate got in the main
    // draw queue. FindContacts needs both to get from a place on screen back to a mesh and its
    // matrix.
    std::vector<VisibleCandidate> visible;  // what the main camera sees
    std::vector<IndexRun> runs;
    std::vector<PixelRect> contactRects;      // where water with contact foam meets something
    std::vector<std::vector<DrawBatch>> contactRuns;  // by rectangle: the runs of water to foam there
    std::vector<ContactItem> contactItems;
    std::vector<CameraCandidate> cameras;
    // Runs parallel to cameras: the same index means the same camera. It is filled only when a
    // main camera was found.
    std::vector<FrameView> cameraViews;  // by camera, at its target's aspect
    RenderEnvironment defaults;
    const RenderEnvironment* environment = nullptr;

    // The frame's main camera and what the passes before the screen produced for it.
    const Camera* main = nullptr;
    FrameView mainView;
    GLuint sceneDepth = 0;
    GLuint sceneNormals = 0;
    PassSize sceneDepthSize{1, 1};
    PassSize sceneNormalsSize{1, 1};
    std::set<std::string> warned;
    bool softwareRasteriser = false;  // Mesa's llvmpipe
    int drawCalls = 0;

    const RenderEnvironment& Env() const { return environment ? *environment : defaults; }

    // Logs each distinct text once in the renderer's life, since the conditions it reports would
    // otherwise repeat every frame.
    void Warn(const std::string& text) {
        if (warned.insert(text).second) Log::Warning("render", "{}", text);
    }
};

Renderer::Renderer(SDL_Window* window) : _window(window), _impl(std::make_unique<Impl>()) {
    // The profile and version have to be requested before the context is created; SDL applies
    // these attributes at creation and not to an existing context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    _context = SDL_GL_CreateContext(window);
    if (!_context) {
        throw std::runtime_error(std::string("could not create an OpenGL 3.3 core context (") + SDL_GetError() +
                                 "); the renderer needs OpenGL 3.3 (Mesa's llvmpipe will do)");
    }
    SDL_GL_MakeCurrent(window, _context);
    // Epoxy packs the version as major * 10 + minor, so 3.3 reads as 33. The context is deleted by
    // hand before the throw, because a destructor does not run for an object whose constructor
    // failed.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(_context);
        throw std::runtime_error(fmt::format("the OpenGL context is version {}.{}; the renderer needs 3.3",
                                             epoxy_gl_version() / 10, epoxy_gl_version() % 10));
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    glFrontFace(kFrontFacesCounterClockwise ? GL_CCW : GL_CW);

    // What is stored here are recipes. The draw code asks each one for its program through Get and
    // hands over the program cache at that moment, so UseProgramCache can follow this constructor.
    // Water gets no entry in the surface array, since DrawBatches sends it to the water array
    // instead.
    Impl& gl = *_impl;
    gl.surface[static_cast<int>(ShadingKind::Lit)] =
        LazyProgram("lit", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_LIT 1");
    gl.surface[static_cast<int>(ShadingKind::Unlit)] =
        LazyProgram("unlit", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_UNLIT 1");
    gl.surface[static_cast<int>(ShadingKind::Transparent)] =
        LazyProgram("transparent", shaders::kSurfaceVertex, shaders::kSurfaceFragment, "#define SHADE_TRANSPARENT 1");
    // Water's foam terms are separate programs rather than branches: a software rasteriser runs both
    // sides of a branch.
    for (std::size_t variant = 0; variant < gl.water.size(); ++variant) {
        // Turns the bits of the index into shader defines. Variant 5, for example, gets
        // SHADE_WATER, EDGE_FOAM and VERTEX_RIPPLES but not CONTACT_FOAM. The index and the
        // defines must agree, because DrawBatches builds the same index from the material.
        std::string defines = std::string("#define SHADE_WATER 1\n") + (variant & kEdgeFoamVariant ? "#define EDGE_FOAM 1\n" : "") +
                              (variant & kContactFoamVariant ? "#define CONTACT_FOAM 1\n" : "") +
                              (variant & kVertexRipplesVariant ? "#define VERTEX_RIPPLES 1\n" : "");
        gl.water[variant] = LazyProgram("water", shaders::kSurfaceVertex, shaders::kSurfaceFragment, std::move(defines),
                                        [](GlProgram& program) {
                                            // Sampler units are part of a program's state and
                                            // these do not change, so setting them once here
                                            // spares the draw loop from repeating it.
                                            glUniform1i(program.Uniform("uNoise"), kNoiseUnit);
                                            glUniform1i(program.Uniform("uSceneDepth"), kSceneDepthUnit);
                                            glUniform1i(program.Uniform("uSceneNormals"), kSceneNormalsUnit);
                                        });
    }
    gl.normals = LazyProgram("normals", shaders::kSurfaceVertex, shaders::kNormalsFragment);
    gl.depth = LazyProgram("depth", shaders::kSurfaceVertex, shaders::kDepthFragment);
    gl.sky = LazyProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    gl.particles = LazyProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    gl.overlay = LazyProgram("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);

    glGenBuffers(1, &gl.instanceBuffer);

    // A vertex array remembers which buffer was bound when each attribute pointer was set. The
    // buffer must therefore be bound before those calls, and later uploads have to go into this
    // same buffer object for the layout to stay valid. The particle and overlay arrays below
    // follow the same pattern.
    glGenVertexArrays(1, &gl.skyVao);
    glBindVertexArray(gl.skyVao);
    glGenBuffers(1, &gl.skyBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.skyBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(vec2), nullptr);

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

    // The image is 16 * 8 = 128 texels on a side. Repeat wrapping goes with its tiling, so the
    // ripples can run across water of any extent without a seam.
    const std::vector<std::uint8_t> noise = TilingValueNoise(kNoiseCells, kNoiseTexelsPerCell);
    const int noiseSize = kNoiseCells * kNoiseTexelsPerCell;
    gl.noiseTexture = MakeGlTexture(GL_R8, noiseSize, noiseSize, GL_RED, GL_UNSIGNED_BYTE, noise.data(), GL_LINEAR, GL_REPEAT);
    // As a normalised unsigned depth this is 1.0, the far plane: contact foam measured against it
    // finds nothing near the water.
    const std::uint32_t far = 0xffffffffu;
    gl.farDepthTexture =
        MakeGlTexture(GL_DEPTH_COMPONENT24, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far, GL_NEAREST, GL_CLAMP_TO_EDGE);
    // A mid-grey with zero alpha, the same "nothing here" that DrawCameraTexture clears its target
    // to, so the shader needs no separate case for a frame without normals.
    const std::uint8_t noNormal[4] = {128, 128, 128, 0};
    gl.noNormalsTexture = MakeGlTexture(GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, noNormal, GL_NEAREST, GL_CLAMP_TO_EDGE);

    // Draw straight into the window when it has a depth buffer; otherwise into a target copied to it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The attachment's type is asked first because asking for the depth size of an attachment that
    // does not exist is a GL error. In that case depthBits stays 0, and anything below 16 leads to
    // the off-screen target.
    GLint depthType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    GLint depthBits = 0;
    if (depthType != GL_NONE) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    }
    if (depthBits < 16) gl.screenTarget = std::make_unique<RenderTarget>();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // Empties the error queue, so that an error raised by the queries above is not blamed on a
    // later call.
    while (glGetError() != GL_NO_ERROR) {
    }

    const std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Mesa names llvmpipe in the renderer string. The flag changes no pixels; it adds flushes that
    // let the rasteriser's threads start while this thread goes on.
    gl.softwareRasteriser = rendererName.find("llvmpipe") != std::string::npos;
    Log::Info("render", "OpenGL {} on {}; {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)), rendererName,
              gl.screenTarget ? "the window has no depth buffer: drawing off-screen and copying"
                              : fmt::format("drawing into the window ({}-bit depth, {} samples)", depthBits, samples));
}

// The context is made current first, since the deletes below act on whichever context is current,
// and it goes last, after everything that was created in it.
Renderer::~Renderer() {
    if (!_context) return;
    SDL_GL_MakeCurrent(_window, _context);
    Impl& gl = *_impl;
    gl.resources.ReleaseAll();
    GLuint textures[] = {gl.noiseTexture, gl.farDepthTexture, gl.noNormalsTexture};
    glDeleteTextures(static_cast<GLsizei>(std::size(textures)), textures);
    GLuint buffers[] = {gl.instanceBuffer, gl.skyBuffer, gl.particleBuffer, gl.overlayBuffer};
    glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
    GLuint arrays[] = {gl.skyVao, gl.particleVao, gl.overlayVao};
    glDeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
    _impl.reset();  // programs and targets go while the context is current
    SDL_GL_DeleteContext(_context);
}

// The cache is handed to each program request when drawing, so the call takes effect from the next
// request on.
void Renderer::UseProgramCache(const std::filesystem::path& folder) {
    _impl->programCache = std::make_unique<ProgramCache>(folder);
}

void Renderer::Install(Runtime& runtime) {
    // What draws over the scene may size itself to the drawable size before the first frame.
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    // The hook keeps this renderer and the runtime by reference, so both must outlive the last
    // call made through it.
    runtime.Systems().render = [this, &runtime] { RenderFrame(runtime); };
}

// Feeds the current settings of each enabled effect to its emitter, so changes made to a component
// show in the next step. The component's address identifies its emitter, and the calls to
// BeginFrame and EndFrame must enclose all steps of the frame.
void Renderer::StepParticles(Runtime& runtime, float dt) {
    _particles.BeginFrame();
    runtime.ForEachActiveObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* effect = ComponentAs<ParticleSystem>(component.get());
            if (!effect || !effect->IsActiveAndEnabled()) continue;
            EmitterSettings settings{effect->Rate(),  effect->Burst(),      effect->Lifetime(), effect->Speed(),
                                     effect->Size(), effect->StartColor(), effect->Looping()};
            _particles.Emitter(effect).Step(settings, effect->IsPlaying(), object.GetTransform().Position(), dt);
        }
        return true;
    });
    _particles.EndFrame();
}

// Gathers what the rest of the frame works from in a single walk over the active objects. No
// visibility is tested here, because several views are culled against the same candidates later.
void Renderer::Collect(Runtime& runtime) {
    Impl& gl = *_impl;
    gl.candidates.clear();
    gl.cameras.clear();
    gl.environment = nullptr;
    runtime.ForEachActiveObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* renderer = ComponentAs<MeshRenderer>(component.get())) {
                const MeshHandle& mesh = renderer->GetMesh();
                const Material* material = renderer->GetMaterial();
                if (!mesh || !material || mesh->indices.empty()) continue;
                GpuMesh& gpu = gl.resources.Upload(mesh, _frame);
                const glm::mat4& model = object.GetTransform().LocalToWorldMatrix();
                // The columns of the model matrix are the scaled axes, so the longest one gives
                // the factor for the bounding sphere. A radius of 2 under a scale of (1, 2, 3)
                // becomes 6, which covers the mesh along its most stretched axis.
                float scale = std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))});
                gl.candidates.push_back(
                    {mesh.get(), material, model, vec3(model * vec4(gpu.center, 1.0f)), gpu.radius * scale, scale, &gpu});
            } else if (auto* camera = ComponentAs<Camera>(component.get())) {
                gl.cameras.push_back(CameraCandidate{camera, object.Name()});
            } else if (auto* environment = ComponentAs<RenderEnvironment>(component.get())) {
                // The first enabled environment in walk order wins; further ones are ignored. With
                // none, Env falls back to the default settings.
                if (!gl.environment) gl.environment = environment;
            }
        }
        return true;
    });
}

// Fills a queue with the candidates a view sees and builds its batches and matrices. Whole meshes
// are added by themselves, while large ones are cut down to the runs of their chunks in view, each
// with its own depth for sorting. The visible list is wanted for the main view only; the texture
// passes give null.
void Renderer::QueueVisible(DrawQueue& queue, const FrameView& view, std::vector<VisibleCandidate>* visible) {
    Impl& gl = *_impl;
    if (gl.streamed == &queue) gl.streamed = nullptr;  // its matrices change
    queue.Clear();
    if (visible) visible->clear();
    for (std::size_t i = 0; i < gl.candidates.size(); ++i) {
        const Impl::Candidate& candidate = gl.candidates[i];
        if (!view.Sees(candidate.center, candidate.radius)) continue;
        const std::size_t item = queue.ItemCount();
        const std::vector<MeshChunk>& chunks = candidate.gpu->viewChunks;
        VisibleRuns(view, chunks, candidate.model, candidate.scale, gl.runs, candidate.gpu->levels);
        // One run that starts at 0 and covers the full index list is the whole mesh. It is then
        // added without a range, which leaves its index count at 0, the mark DrawBatches reads as
        // "all of it".
        const bool whole = gl.runs.size() == 1 && gl.runs[0].firstIndex == 0 &&
                           gl.runs[0].indexCount == static_cast<std::uint32_t>(candidate.gpu->indexCount);
        // A mesh without chunks is sent whole once its sphere is in view. A mesh with chunks but
        // no run in view adds nothing.
        if (chunks.empty() || whole) {
            queue.Add(candidate.mesh, candidate.material, candidate.model, view.DepthOf(candidate.center));
        } else {
            for (const IndexRun& run : gl.runs) {
                queue.Add(candidate.mesh, candidate.material, candidate.model, run.depth, run.firstIndex, run.indexCount);
            }
        }
        // Items are counted before and after, so a candidate whose chunks were all culled is not
        // reported as visible. Its runs share one model matrix, so remembering the first item is
        // enough.
        if (visible && queue.ItemCount() > item) visible->push_back({i, item});
    }
    // Must come last: the batches, the matrices and the slots that FindContacts looks up come from
    // the finished queue.
    queue.Build();
}

// Works out where water with contact foam meets other things on screen, and which pieces of the
// water to redraw there. It reads the visible list and the slots of the main queue, so it has to
// follow QueueVisible for the main view and precede Needs.
void Renderer::FindContacts() {
    Impl& gl = *_impl;
    gl.contactItems.clear();
    // The foam is drawn over the water's full detail only; where the water is drawn coarser, farther
    // than this, nothing meets it.
    float fullDetail = std::numeric_limits<float>::max();
    for (const VisibleCandidate& seen : gl.visible) {
        const Impl::Candidate& candidate = gl.candidates[seen.candidate];
        if (candidate.material->SamplesSceneTextures() && !candidate.gpu->levels.empty()) {
            fullDetail = std::min(fullDetail, candidate.gpu->levels.front().fromDistance);
        }
    }
    for (const VisibleCandidate& seen : gl.visible) {
        const Impl::Candidate& candidate = gl.candidates[seen.candidate];
        GpuMesh& gpu = *candidate.gpu;
        ContactItem item{candidate.model, gpu.low, gpu.high};
        // Tests the nearest point of the bounding sphere, not its centre. With full detail up to
        // 100, an object 120 away with a radius of 30 reaches to 90 and still counts.
        item.opaque = candidate.material->RenderType() == "Opaque" &&
                      glm::length(candidate.center - gl.mainView.position) - candidate.radius < fullDetail;
        if (candidate.material->SamplesSceneTextures()) {
            // The split depends on the mesh alone, so it is made once and kept with the mesh's
            // buffers for later frames.
            if (gpu.chunks.empty()) gpu.chunks = SplitIntoChunks(*gpu.keep, kContactChunkTriangles);
            item.mesh = gpu.keep.get();
            item.chunks = &gpu.chunks;
            item.reach = candidate.material->ContactFoam();
        }
        // Every visible candidate adds an item, even one that can neither foam nor be foamed
        // against, because the plan's water indices are used below as indices into the visible
        // list.
        gl.contactItems.push_back(item);
    }
    ContactPlan plan =
        PlanContacts(gl.contactItems, gl.mainView.viewProjection, _width, _height, kMaxContactRects, kContactMarginPixels);
    gl.contactRects = std::move(plan.rects);
    // Kept the same length as the rectangles. The inner lists are cleared one by one instead of
    // being rebuilt, which keeps their memory.
    gl.contactRuns.resize(plan.runs.size());
    for (std::size_t r = 0; r < plan.runs.size(); ++r) {
        gl.contactRuns[r].clear();
        // Of each run, only the chunks seen through the rectangle.
        const FrameView through = gl.mainView.Restricted(gl.contactRects[r], _width, _height);
        for (const ContactRun& run : plan.runs[r]) {
            const VisibleCandidate& seen = gl.visible[run.water];
            const Impl::Candidate& water = gl.candidates[seen.candidate];
            const std::span<const MeshChunk> chunks(water.gpu->chunks);
            // Converts a range of indices to a range of chunks, at 360 indices each. A run from
            // 720 with 500 indices gives first = 2 and last = (720 + 500 + 359) / 360 = 4, so
            // chunks 2 and 3. Rounding up keeps a partly covered chunk, and the minimum guards the
            // end of the list, where the last chunk may be short.
            const std::uint32_t step = kContactChunkTriangles * 3;
            const std::size_t first = run.firstIndex / step;
            const std::size_t last = std::min<std::size_t>(chunks.size(), (run.firstIndex + run.indexCount + step - 1) / step);
            // No detail levels are passed here, unlike in QueueVisible, so the runs come from the
            // full-detail triangles. The foam is depth-tested for equality against the water,
            // which coarser triangles would not match.
            VisibleRuns(through, chunks.subspan(first, last - first), water.model, water.scale, gl.runs);
            for (const IndexRun& part : gl.runs) {
                // The slot belongs to the main queue's matrices, so these batches can be drawn
                // only while that queue is the one streamed.
                gl.contactRuns[r].push_back(
                    DrawBatch{water.mesh, water.material, _queue.SlotOf(seen.item), 1, part.firstIndex, part.indexCount});
            }
        }
    }
}

FrameNeeds Renderer::Needs() const {
    // Only water with contact foam samples the scene's textures, and only where it meets something.
    FrameNeeds needs;
    // Without any meeting place the needs stay empty, and neither scene texture is asked for on
    // the water's account.
    if (_impl->contactRects.empty()) return needs;
    needs.sceneDepth = true;
    // One rectangle around all of them, since a texture pass draws a single region. It may take in
    // areas between the rectangles that no foam samples.
    for (const PixelRect& rect : _impl->contactRects) needs.region = Union(needs.region, rect);
    if (RenderTextureHandle normals = ShaderGlobals::Texture(kCameraNormalsTextureName)) {
        needs.sampledTextures.push_back(normals.get());
    }
    return needs;
}

// Uploads a queue's matrices unless the instance buffer already holds them. There is one buffer
// for all queues, so streaming the aid queue displaces the main one, and each pass must call this
// before drawing.
void Renderer::UseMatrices(const DrawQueue& queue) {
    Impl& gl = *_impl;
    if (gl.streamed == &queue) return;
    const auto& matrices = queue.Matrices();
    StreamBuffer(gl.instanceBuffer, gl.instanceCapacity, matrices.data(),
              static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)));
    gl.streamed = &queue;
}

// Draws batches with the program each one needs. The caller sets the depth, blend, cull and
// scissor state, and must have streamed the queue the batches come from, since firstInstance is a
// position in that buffer.
void Renderer::DrawBatches(std::span<const DrawBatch> batches, const FrameView& view, SurfaceShading shading,
                           float time, bool contactFoam) {
    Impl& gl = *_impl;
    const RenderEnvironment& env = gl.Env();
    const vec3 sun = glm::normalize(env.sunDirection);
    const GlProgram* current = nullptr;
    const std::vector<glm::mat4>* matrices = gl.streamed ? &gl.streamed->Matrices() : nullptr;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const Material& material = *batch.material;
        LazyProgram* recipe = &gl.depth;
        if (shading == SurfaceShading::Normals) {
            recipe = &gl.normals;
        } else if (shading == SurfaceShading::Own && material.Shading() == ShadingKind::Water) {
            // Without a depth texture this frame there is nothing to measure contact foam against.
            recipe = &gl.water[(material.EdgeFoam() > 0.0f ? kEdgeFoamVariant : 0) |
                               (contactFoam && material.SamplesSceneTextures() && gl.sceneDepth ? kContactFoamVariant : 0) |
                               (material.VertexRipples() ? kVertexRipplesVariant : 0)];
        } else if (shading == SurfaceShading::Own) {
            recipe = &gl.surface[static_cast<std::size_t>(material.Shading())];
        }
        GlProgram* program = recipe->Get(gl.programCache.get());
        // A program that cannot be had costs only its own batches; the rest of the list is still
        // drawn.
        if (!program) continue;
        // Uniforms shared by a whole view are set when the program changes, not per batch. The
        // tracking starts afresh with each call, so a new view or time reaches every program used.
        if (program != current) {
            current = program;
            program->Use();
            glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
            SetVec3(program->Uniform("uCameraPosition"), view.position);
            if (shading == SurfaceShading::Own) {
                SetVec3(program->Uniform("uSunDirection"), sun);
                SetRgb(program->Uniform("uSunColor"), env.sunColor);
                SetRgb(program->Uniform("uAmbientSky"), env.ambientSky);
                SetRgb(program->Uniform("uAmbientGround"), env.ambientGround);
                SetRgb(program->Uniform("uHorizon"), env.skyHorizon);
                SetRgb(program->Uniform("uSkyTop"), env.skyTop);
                glUniform2f(program->Uniform("uFog"), env.fogStart, env.fogEnd);
                glUniform1f(program->Uniform("uTime"), time);
                const float w = static_cast<float>(_width);
                const float h = static_cast<float>(_height);
                glUniform4f(program->Uniform("uScreenToTexel"), static_cast<float>(gl.sceneDepthSize.width) / w,
                            static_cast<float>(gl.sceneDepthSize.height) / h, static_cast<float>(gl.sceneNormalsSize.width) / w,
                            static_cast<float>(gl.sceneNormalsSize.height) / h);
                SetVec3(program->Uniform("uCameraForward"), view.forward);
                // Eye depth from a depth-buffer value d (OpenGL's default depth range): n f / (f - d (f - n))
                // when perspective, n + d (f - n) when orthographic.
                const float n = view.nearClip;
                const float f = view.farClip;
                if (view.orthographic) {
                    glUniform4f(program->Uniform("uEyeDepth"), n, f - n, 1.0f, 0.0f);
                } else {
                    // The two cases share one form, (x + y d) / (z - w d), so the shader needs no
                    // branch. With near 1 and far 101 the numbers are 1.01, 0, 1.01 and 1: d = 0
                    // gives 1, and d = 1 gives 1.01 / 0.01 = 101.
                    glUniform4f(program->Uniform("uEyeDepth"), n * f / (f - n), 0.0f, f / (f - n), 1.0f);
                }
            }
        }
        // Set for each batch, because neighbouring batches can share a program and still differ in
        // material. The normals and depth programs take no material values.
        if (shading == SurfaceShading::Own) {
            SetColor(program->Uniform("uColor"), material.MainColor());
            SetColor(program->Uniform("uSecondColor"), material.SecondColor());
            if (material.Shading() == ShadingKind::Water) {
                glUniform2f(program->Uniform("uFlow"), material.Flow().x, material.Flow().y);
                glUniform2f(program->Uniform("uTiling"), material.Tiling().x, material.Tiling().y);
                glUniform1f(program->Uniform("uEdgeFoam"), material.EdgeFoam());
                glUniform1f(program->Uniform("uContactFoam"), material.ContactFoam());
            }
        }

        GpuMesh& gpu = gl.resources.MeshOf(batch.mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
        // OpenGL 3.3 has no draw call with a base instance, so the matrix columns, attributes 3 to
        // 6, are pointed at the batch's first matrix before each draw. For firstInstance 5 that is
        // byte 320, and column 2 starts at 352.
        auto base = batch.firstInstance * sizeof(glm::mat4);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(base + column * sizeof(vec4)));
        }
        const GLsizei count = batch.indexCount > 0 ? static_cast<GLsizei>(batch.indexCount) : gpu.indexCount;
        // Runs of one mesh's index list that follow each other with the same material and place (a long
        // mesh seen in pieces, or at several levels of detail) go in one call: the same triangles in the
        // same order, for one draw's fixed cost.
        std::size_t last = b;
        // Matrices are compared by value because two runs of one mesh can sit in different slots.
        // Batches of several instances or of whole meshes are left alone: the combined call draws
        // each range once, with the first run's matrix. Only direct neighbours join, so the sorted
        // order is kept.
        if (batch.instanceCount == 1 && batch.indexCount > 0 && matrices) {
            while (last + 1 < batches.size()) {
                const DrawBatch& next = batches[last + 1];
                if (next.mesh != batch.mesh || next.material != batch.material || next.instanceCount != 1 ||
                    next.indexCount == 0 || (*matrices)[next.firstInstance] != (*matrices)[batch.firstInstance]) {
                    break;
                }
                ++last;
            }
        }
        if (last > b) {
            auto& counts = gl.runCounts;
            auto& offsets = gl.runOffsets;
            counts.clear();
            offsets.clear();
            // GL takes the start of each range as a byte offset into the index buffer: index 360
            // with 32-bit indices becomes 1440.
            for (std::size_t r = b; r <= last; ++r) {
                counts.push_back(static_cast<GLsizei>(batches[r].indexCount));
                offsets.push_back(reinterpret_cast<const void*>(static_cast<std::size_t>(batches[r].firstIndex) *
                                                                sizeof(std::uint32_t)));
            }
            glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                                static_cast<GLsizei>(counts.size()));
            ++gl.drawCalls;
            // Runs drawn together are still counted one by one. The normals and depth passes add
            // to the draw calls but not to the instances.
            if (shading == SurfaceShading::Own) _stats.instances += static_cast<int>(counts.size());
            // The loop's own increment then moves on to the batch after the last one joined.
            b = last;
            continue;
        }
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.instanceCount));
        ++gl.drawCalls;
        if (shading == SurfaceShading::Own) _stats.instances += static_cast<int>(batch.instanceCount);
    }
}

// Clears and draws only `region` of the bound target (nothing is read outside it); all of it when empty.
void Renderer::RestrictTo(const PixelRect& region) {
    if (region.Empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The scissor test limits glClear as well as drawing, so callers set it before they clear.
    // They turn it off after their draws, or the next target's clear would be cut to this region.
    glEnable(GL_SCISSOR_TEST);
    glScissor(region.x0, region.y0, region.Width(), region.Height());
}

// Draws one camera's opaque surfaces into its texture, and publishes the result as the frame's
// scene depth or normals when the plan or the texture's global name calls for it. Sky, transparent
// surfaces and particles are left to the screen.
void Renderer::DrawCameraTexture(const PlannedPass& pass) {
    Impl& gl = *_impl;
    const Camera& camera = *pass.camera;
    const RenderTextureHandle& texture = camera.TargetTexture();
    // Only a warning: the target is still created and cleared below, so a shader that samples it
    // reads the empty value rather than old content.
    if (!camera.ReplacementShader().empty() && camera.ReplacementShader() != kNormalsShaderName) {
        gl.Warn("no replacement shader named \"" + camera.ReplacementShader() + "\"; its camera draws nothing");
    }
    Impl::CameraTarget& entry = gl.targets[texture.get()];
    entry.texture = texture;
    entry.target.Ensure(pass.size.width, pass.size.height,
                        texture->depthBits > 0 ? RenderTarget::Attachments::ColorAndDepth : RenderTarget::Attachments::Color);
    entry.target.Bind();
    RestrictTo(pass.region);
    // glClear obeys the depth mask, and drawing the overlay leaves it off, so without this line
    // the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0.5f, 0.5f, 0.5f, 0.0f);  // the normals shader's "nothing here"
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The camera's view at its own aspect; a camera that sees what the main camera sees reuses the
    // main camera's draw list.
    auto index = static_cast<std::size_t>(std::find_if(gl.cameras.begin(), gl.cameras.end(), [&](const CameraCandidate& c) {
                                                return c.camera == &camera;
                                            }) - gl.cameras.begin());
    // The index fits both lists because the views are built in camera order. The pass must come
    // from this frame's plan, since a camera that is not in the list would have no view here.
    const FrameView& view = gl.cameraViews[index];
    const DrawQueue* queue = &_queue;
    // The main draw list serves only when the views match and the whole texture is drawn.
    // Otherwise the aid queue is refilled with what the region shows. The restricted view is used
    // for culling alone; drawing keeps the full view, so the image is not shifted or scaled.
    if (!gl.cameras[index].sharesMainView || !pass.region.Empty()) {
        // Only what lies in the part of the texture that is drawn.
        QueueVisible(_aidQueue, view.Restricted(pass.region, pass.size.width, pass.size.height), nullptr);
        queue = &_aidQueue;
    }
    UseMatrices(*queue);
    // Dropping batches leaves the matrices where they are, so the remaining ones still find theirs
    // in the buffer streamed above.
    std::vector<DrawBatch>& drawn = gl.filtered;
    drawn.clear();
    for (const DrawBatch& batch : queue->OpaqueBatches()) {
        if (ReplacementDraws(camera, *batch.material)) drawn.push_back(batch);
    }
    const bool normals = camera.ReplacementShader() == kNormalsShaderName;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    DrawBatches(drawn, view, normals ? SurfaceShading::Normals : SurfaceShading::Own, 0.0f, false);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // This camera's depth attachment then doubles as the scene's depth texture, which spares a
    // separate depth pass.
    if (pass.servesDepthTexture) {
        gl.sceneDepth = entry.target.DepthTexture();
        gl.sceneDepthSize = pass.size;
    }
    if (texture == ShaderGlobals::Texture(kCameraNormalsTextureName)) {
        gl.sceneNormals = entry.target.ColorTexture();
        gl.sceneNormalsSize = pass.size;
    }
}

// Draws the main camera's depth into a texture of its own, through the same steps as a camera
// texture but without colour. It keeps the main queue when the full area is wanted and culls again
// for a smaller region.
void Renderer::DrawDepthTexture(const PlannedPass& pass) {
    Impl& gl = *_impl;
    gl.depthTarget.Ensure(pass.size.width, pass.size.height, RenderTarget::Attachments::Depth);
    gl.depthTarget.Bind();
    RestrictTo(pass.region);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const DrawQueue* queue = &_queue;
    if (!pass.region.Empty()) {
        QueueVisible(_aidQueue, gl.mainView.Restricted(pass.region, pass.size.width, pass.size.height), nullptr);
        queue = &_aidQueue;
    }
    UseMatrices(*queue);
    std::vector<DrawBatch>& drawn = gl.filtered;
    drawn.clear();
    for (const DrawBatch& batch : queue->OpaqueBatches()) {
        // The same tag decides what the normals shader draws, so the depth and normals textures
        // describe the same set of surfaces.
        if (batch.material->RenderType() == "Opaque") drawn.push_back(batch);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    DrawBatches(drawn, gl.mainView, SurfaceShading::Depth, 0.0f, false);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Set after the draw, and nonzero from here on, which is what lets DrawScreen add contact
    // foam.
    gl.sceneDepth = gl.depthTarget.DepthTexture();
    gl.sceneDepthSize = pass.size;
}

// Draws the main view in a fixed order: water, other opaque surfaces, contact foam, sky,
// transparent surfaces, particles. The blended parts need the finished depth of the opaque ones,
// and the sky needs it to fill just the gaps.
void Renderer::DrawScreen(float time) {
    Impl& gl = *_impl;
    if (gl.screenTarget) {
        gl.screenTarget->Ensure(_width, _height);
        gl.screenTarget->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _width, _height);
    }
    const RenderEnvironment& env = gl.Env();
    glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!gl.main) {
        // Without a main camera the screen keeps the clear colour, but the overlay is still
        // filled, so the UI goes on working in a scene that has no camera.
        FillOverlay();
        return;
    }

    glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, gl.noiseTexture);
    glActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
    glBindTexture(GL_TEXTURE_2D, gl.sceneDepth ? gl.sceneDepth : gl.farDepthTexture);
    glActiveTexture(GL_TEXTURE0 + kSceneNormalsUnit);
    glBindTexture(GL_TEXTURE_2D, gl.sceneNormals ? gl.sceneNormals : gl.noNormalsTexture);
    // Binding acts on the active unit, so it is put back to 0 to keep later binds away from the
    // water's textures.
    glActiveTexture(GL_TEXTURE0);

    // A texture pass may have left the aid queue's matrices in the buffer. The contact foam
    // further down depends on this as well, since its batches use slots of the main queue.
    UseMatrices(_queue);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // The water comes first in the draw list and is most of the frame's shading. A software rasteriser
    // starts shading only what was handed to it, so the water is handed over at once: its threads shade
    // it while this thread lays out the UI and sets up the rest.
    const std::span<const DrawBatch> opaque(_queue.OpaqueBatches());
    // Counts the leading water batches. The split is right because the queue puts water first; it
    // changes only when batches are handed over, not their order.
    std::size_t water = 0;
    while (water < opaque.size() && opaque[water].material->Shading() == ShadingKind::Water) ++water;
    DrawBatches(opaque.first(water), gl.mainView, SurfaceShading::Own, time, false);
    if (gl.softwareRasteriser) glFlush();
    FillOverlay();
    DrawBatches(opaque.subspan(water), gl.mainView, SurfaceShading::Own, time, false);
    if (gl.sceneDepth && !gl.contactRects.empty()) {
        // The contact foam, blended over the water already drawn: only on the runs of it that meet
        // something, only in the rectangles around what they meet, and only where it is what the camera
        // sees. Drawn last, it gives the passes that drew the textures it samples time to finish.
        glDepthFunc(GL_EQUAL);
        // The foam repeats the water's triangles, and the equality test above passes only where
        // their depth is what the buffer holds. Depth writes are off because there is nothing new
        // to record.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Colour is blended by the foam's alpha, while the factors zero and one leave the alpha
        // already on the screen as it is.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glEnable(GL_SCISSOR_TEST);
        for (std::size_t r = 0; r < gl.contactRects.size(); ++r) {
            const PixelRect& rect = gl.contactRects[r];
            glScissor(rect.x0, rect.y0, rect.Width(), rect.Height());
            DrawBatches(gl.contactRuns[r], gl.mainView, SurfaceShading::Own, time, true);
        }
        // The opaque state is put back here because the steps that follow expect the scissor and
        // blending to be off.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    glDisable(GL_CULL_FACE);
    DrawSky();
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The alpha factors add up coverage: over an opaque screen, a source alpha of 0.25 gives 0.25
    // + 0.75 = 1, so the screen stays opaque. Depth writes are off, so a transparent surface does
    // not hide one drawn after it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(_queue.TransparentBatches(), gl.mainView, SurfaceShading::Own, time, false);
    glDepthMask(GL_TRUE);
    DrawParticles();
}

// Called once on either path through DrawScreen, with or without a camera. RenderFrame draws the
// filled overlay afterwards, so the source must not expect it on screen yet.
void Renderer::FillOverlay() {
    // The overlay's source (the UI) fills the overlay for this frame in drawable pixels, on the CPU.
    if (_overlaySource) _overlaySource(_overlay, _width, _height);
}

void Renderer::DrawSky() {
    // The sky fills what no surface covered, at the far plane, so only those pixels are shaded. Below
    // the horizon it is the horizon's colour, which the screen was cleared to; so it is drawn only above
    // the horizon, unless the sun's glow reaches below it.
    Impl& gl = *_impl;
    const RenderEnvironment& env = gl.Env();
    const vec3 sun = glm::normalize(env.sunDirection);
    std::vector<vec2>& corners = gl.skyCorners;
    if (SunGlowsBelowHorizon(sun, env.sunColor)) {
        // The whole screen in clip coordinates, in fan order like the polygon ScreenAboveHorizon
        // returns.
        corners = {vec2(-1.0f, -1.0f), vec2(1.0f, -1.0f), vec2(1.0f, 1.0f), vec2(-1.0f, 1.0f)};
    } else {
        corners = ScreenAboveHorizon(gl.mainView);
    }
    // Fewer than three corners make no area, so no part of the view lies above the horizon and the
    // cleared colour stands.
    if (corners.size() < 3) return;
    StreamBuffer(gl.skyBuffer, gl.skyCapacity, corners.data(), static_cast<GLsizeiptr>(corners.size() * sizeof(vec2)));
    GlProgram* skyProgram = gl.sky.Get(gl.programCache.get());
    if (!skyProgram) return;
    GlProgram& sky = *skyProgram;
    sky.Use();
    // Takes screen corners back to world space, from which the shader can find each pixel's
    // viewing direction.
    glm::mat4 inverse = glm::inverse(gl.mainView.viewProjection);
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    SetRgb(sky.Uniform("uHorizon"), env.skyHorizon);
    SetRgb(sky.Uniform("uSkyTop"), env.skyTop);
    SetVec3(sky.Uniform("uSunDirection"), sun);
    SetRgb(sky.Uniform("uSunColor"), env.sunColor);
    // The cleared depth is exactly the far plane where the sky lies, so a strict comparison would
    // reject all of it. The caller sets the depth function again after this, as it does the mask.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gl.skyVao);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(corners.size()));
    ++gl.drawCalls;
}

// Turns each particle into a quad facing the camera, built on the CPU and drawn in one call. The
// main view's right and up axes span the quads, so this needs the view RenderFrame set up.
void Renderer::DrawParticles() {
    Impl& gl = *_impl;
    const RenderEnvironment& env = gl.Env();
    auto& vertices = gl.particleVertices;
    vertices.clear();
    // Field iteration order does not matter for soft, faint particles.
    _stats.particles = 0;
    const vec3 cameraRight = gl.mainView.right;
    const vec3 cameraUp = gl.mainView.up;
    _particles.ForEach([&](const ParticleEmitter& emitter) {
        for (const Particle& particle : emitter.Particles()) {
            float life = particle.Life();
            // Size and opacity both follow Life(). At 1 a particle of size 2 reaches 1.0 from its
            // centre with its full alpha; at 0.2 it reaches 2 * 0.48 * 0.5 = 0.48 and has half its
            // alpha. The fade sets in below 0.4, where life * 2.5 drops under 1.
            float half = particle.size * (0.35f + 0.65f * life) * 0.5f;
            Color color = particle.color;
            color.a *= std::min(1.0f, life * 2.5f);
            vec3 right = cameraRight * half;
            vec3 up = cameraUp * half;
            // Two triangles that share the diagonal. The corner is also passed to the shader as
            // the position within the quad.
            const vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const vec2& corner : corners) {
                vertices.push_back(ParticleVertex{particle.position + right * corner.x + up * corner.y, corner, color});
            }
            ++_stats.particles;
        }
    });
    if (vertices.empty()) return;
    StreamBuffer(gl.particleBuffer, gl.particleCapacity, vertices.data(),
              static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)));
    GlProgram* particlesProgram = gl.particles.Get(gl.programCache.get());
    if (!particlesProgram) return;
    GlProgram& particles = *particlesProgram;
    particles.Use();
    glUniformMatrix4fv(particles.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(gl.mainView.viewProjection));
    SetVec3(particles.Uniform("uCameraPosition"), gl.mainView.position);
    SetRgb(particles.Uniform("uHorizon"), env.skyHorizon);
    glUniform2f(particles.Uniform("uFog"), env.fogStart, env.fogEnd);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are hidden by surfaces in front of them but write no depth, so they do not cut
    // holes into each other whatever order they come in.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gl.particleVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++gl.drawCalls;
}

// Packs the vertices of all batches into one buffer, then draws them range by range in list order,
// so later batches cover earlier ones. RenderFrame uses it for the UI and again for the stats.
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
    StreamBuffer(gl.overlayBuffer, gl.overlayCapacity, vertices.data(),
              static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)));
    GlProgram* overlayProgram = gl.overlay.Get(gl.programCache.get());
    if (!overlayProgram) return;
    GlProgram& overlay = *overlayProgram;
    overlay.Use();
    glUniform2f(overlay.Uniform("uScreen"), static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(overlay.Uniform("uImage"), 0);
    // The overlay lies over everything, whatever its depth. Depth writes remain off when this
    // returns, which is why the passes turn them on before they clear.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.overlayVao);
    // Where the current batch starts in the shared buffer. It has to advance past every batch,
    // drawn or not, or the ones after it would take the wrong vertices.
    GLint first = 0;
    bool scissor = false;
    for (std::size_t i = 0; i < list.BatchCount(); ++i) {
        const OverlayBatch& batch = list.Batches()[i];
        auto count = static_cast<GLsizei>(batch.vertices.size());
        if (count == 0) continue;
        // A clipped batch (a scroll view's content) draws only inside its rectangle.
        if (batch.clipped != scissor) {
            // The scissor test is switched only when clipping starts or stops, while the rectangle
            // itself is set for each clipped batch.
            scissor = batch.clipped;
            if (scissor) {
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (batch.clipped) {
            if (batch.clip.Empty()) {
                // Nothing can show through an empty rectangle, and glScissor rejects negative
                // sizes. The vertices are in the buffer all the same, so they are counted.
                first += count;
                continue;
            }
            // The rectangle goes to GL unchanged, so it is in drawable pixels measured from the
            // bottom left.
            glScissor(batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height);
        }
        glBindTexture(GL_TEXTURE_2D, gl.resources.TextureFor(batch.image));
        glDrawArrays(GL_TRIANGLES, first, count);
        ++gl.drawCalls;
        first += count;
    }
    // Needed when the last batch was clipped: the test would also cut the copy to the window and
    // the next frame's first clear.
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

void Renderer::FillStats() {
    _statsOverlay.Clear();
    // The draw calls shown are those of the previous drawn frame, because RenderFrame updates the
    // figure after the overlay is done.
    std::string line = fmt::format("{:.1f} MS  {} DC", _stats.frameMs, _stats.drawCalls);
    // The size of one font dot grows with the screen but stays at 2 or more. At a height of 1080
    // it is round(3.375) = 3, so the text starts at (9, 1053) and its backing reaches from 1047 to
    // 1074, just under the top edge.
    float pixel = std::max(2.0f, std::round(static_cast<float>(_height) / 320.0f));
    float width = pixelfont::TextWidth(line, pixel);
    vec2 origin{pixel * 3.0f, static_cast<float>(_height) - pixel * 9.0f};
    _statsOverlay.AddQuad(nullptr, origin - vec2(pixel * 2.0f), origin + vec2(width + pixel * 2.0f, pixel * 7.0f),
                          Color{0.0f, 0.0f, 0.0f, 0.55f});
    pixelfont::AddText(_statsOverlay, line, origin, pixel, Color{1.0f, 1.0f, 0.6f, 1.0f});
}

// Runs one frame from start to end. The order matters: culling needs the views, the contacts need
// the culled list, the plan needs the contacts, and the screen needs the textures the planned
// passes draw.
void Renderer::RenderFrame(Runtime& runtime) {
    auto start = std::chrono::steady_clock::now();
    if (_lastFrame.time_since_epoch().count() != 0) {
        double interval = std::chrono::duration<double, std::milli>(start - _lastFrame).count();
        // A running average that takes a tenth of each new interval: at 16 ms, one frame of 26 ms
        // moves it to 17. The first interval is taken as it is, and the very first frame has none
        // to measure.
        _stats.frameMs = _stats.frameMs <= 0.0 ? interval : _stats.frameMs * 0.9 + interval * 0.1;
    }
    _lastFrame = start;
    ++_frame;
    // Placed before the drawing check, so the particles keep moving while drawing is switched off.
    StepParticles(runtime, runtime.GetTime().deltaTime);
    if (!_drawing) return;

    Impl& gl = *_impl;
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    // A window can report a size of zero, and the aspect and texel scales below divide by these.
    _width = std::max(_width, 1);
    _height = std::max(_height, 1);
    gl.drawCalls = 0;
    gl.streamed = nullptr;
    gl.sceneDepth = 0;
    gl.sceneNormals = 0;
    gl.sceneDepthSize = gl.sceneNormalsSize = PassSize{1, 1};
    _stats.instances = 0;

    Collect(runtime);
    gl.main = ChooseMainCamera(gl.cameras);
    std::vector<PlannedPass> passes;
    if (gl.main) {
        // Every camera's view at the aspect of what it draws into.
        gl.cameraViews.clear();
        // Builds the views in camera order and gives each camera the aspect of its target. The
        // cast is needed because the candidates hold const pointers while the aspect is stored on
        // the camera itself.
        for (CameraCandidate& candidate : gl.cameras) {
            auto* camera = const_cast<Camera*>(candidate.camera);
            PassSize size{_width, _height};
            if (camera->TargetTexture()) size = TargetSize(*camera->TargetTexture(), _width, _height);
            camera->SetAspect(static_cast<float>(size.width) / static_cast<float>(size.height));
            const Transform& transform = camera->Owner().GetTransform();
            gl.cameraViews.push_back(FrameView::Of(*camera, transform.Position(), transform.Rotation(), camera->Aspect()));
            if (camera == gl.main) gl.mainView = gl.cameraViews.back();
        }
        // A second loop, because the main camera may come late in the list and its view must be
        // known before the others are compared with it.
        for (std::size_t i = 0; i < gl.cameras.size(); ++i) {
            gl.cameras[i].sharesMainView = SameView(gl.cameraViews[i], gl.mainView);
            // A camera that draws normals of surfaces tagged as opaque leaves exactly their depth
            // in its target, so the planner can let it stand in for the depth pass.
            gl.cameras[i].drawsOpaqueDepth = gl.cameras[i].camera->ReplacementShader() == kNormalsShaderName &&
                                             gl.cameras[i].camera->ReplacementTag() == kRenderTypeTag;
        }
        QueueVisible(_queue, gl.mainView, &gl.visible);
        FindContacts();
        passes = PlanPasses(gl.main, gl.cameras, _width, _height, Needs(), kDepthTextureScale);
    }
    // Only the two off-screen kinds are handled here, in the planned order. The screen is drawn
    // below in any case, even when the plan is empty.
    for (const PlannedPass& pass : passes) {
        if (pass.kind == PlannedPass::Kind::CameraTexture) DrawCameraTexture(pass);
        if (pass.kind == PlannedPass::Kind::DepthTexture) DrawDepthTexture(pass);
    }
    // A software rasteriser starts on the texture passes while the screen's draws are set up; nothing
    // waits for them until the contact foam samples them, last among the opaque draws.
    if (gl.softwareRasteriser && passes.size() > 1) glFlush();
    DrawScreen(static_cast<float>(runtime.GetTime().time));
    _stats.passes = static_cast<int>(passes.size());
    DrawOverlayList(_overlay);
    if (_showStats) {
        FillStats();
        DrawOverlayList(_statsOverlay);
    }
    _stats.drawCalls = gl.drawCalls;

    if (gl.screenTarget) {
        // The scissor test would limit this copy too, so it must be off by now. Source and window
        // have the same size, so nearest sampling copies pixel for pixel.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.screenTarget->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Comes after the last draw, because the candidates point at mesh buffers that may be released
    // here.
    gl.resources.Evict(_frame);
    // Removing an entry destroys its render target, which requires the context to be current, as
    // it is here.
    std::erase_if(gl.targets, [](const auto& pair) { return pair.second.texture.expired(); });
    // Time spent on this thread, particle step included. The GL may still be working on the frame;
    // Finish waits for that.
    _stats.renderCpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::Finish() {
    SDL_GL_MakeCurrent(_window, _context);
    glFinish();
}

// Copies the last drawn frame into memory as RGBA with the top row first. When drawing goes
// straight into the window it reads the back buffer, whose content is undefined after a swap, so
// it must be called before one.
void Renderer::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& gl = *_impl;
    width = _width;
    height = _height;
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // A zero size leaves an empty buffer and makes no GL call.
    if (width == 0 || height == 0) return;
    SDL_GL_MakeCurrent(_window, _context);
    if (gl.screenTarget) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.screenTarget->Framebuffer());
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL returns the bottom row first, so the rows are reversed to give the usual image order.
    FlipRows(rgba, static_cast<std::size_t>(width) * 4, static_cast<std::size_t>(height));
}

}  // namespace platform
