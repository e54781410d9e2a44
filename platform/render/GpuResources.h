// The GPU's copies of what the renderer draws: each mesh's vertex and index buffers (with its bounds
// and, for water with contact foam, its runs of triangles), each overlay image's texture, and the
// small helpers that make textures and stream buffers. Unused copies are let go. Needs a current
// OpenGL context.
#pragma once

#include "render/Mesh.h"
#include "render/Overlay.h"
#include "render/WaterContact.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

// Meshes of at least kViewChunksPerMesh runs of kViewChunkTriangles triangles are culled run by run,
// and so are meshes cut into chunks of their own (with levels of detail).
inline constexpr std::uint32_t kViewChunkTriangles = 512;
inline constexpr std::size_t kViewChunksPerMesh = 4;

struct GpuMesh {
    MeshHandle keep;  // holds the mesh alive while its buffers exist
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    vec3 center{0.0f};
    float radius = 0.0f;
    vec3 low{0.0f};  // the mesh's bounds
    vec3 high{0.0f};
    std::vector<MeshChunk> viewChunks;  // long meshes only: what each camera culls them by
    std::vector<ChunkLevel> levels;     // and draws them by far away, when the mesh has coarser levels
    std::vector<MeshChunk> chunks;      // cut when water with contact foam first needs them
    std::uint64_t lastUsed = 0;
};

class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // The mesh's buffers, made on first use; `frame` marks it used.
    GpuMesh& Upload(const MeshHandle& mesh, std::uint64_t frame);
    // A mesh uploaded earlier.
    GpuMesh& MeshOf(const Mesh* mesh) { return _meshes.at(mesh); }
    // The image's texture, refreshed when the image changed; white for no image.
    GLuint TextureFor(const std::shared_ptr<const OverlayImage>& image);
    // Lets go of meshes unused for a few seconds that only this cache holds, and of images gone.
    void Evict(std::uint64_t frame);
    void ReleaseAll();

private:
    struct GpuTexture {
        std::weak_ptr<const OverlayImage> image;
        GLuint texture = 0;
        std::uint64_t version = 0;
    };
    static void Release(const GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<const OverlayImage*, GpuTexture> _textures;
    GLuint _white = 0;
};

GLuint MakeGlTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type, const void* data,
                     GLint filter, GLint wrap);

// Replaces the contents of an array buffer, growing it when needed (and orphaning the old storage).
void StreamBuffer(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes);

}  // namespace platform
