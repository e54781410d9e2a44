/*
 * Keeps OpenGL copies of meshes and overlay images in two maps keyed by the address of the source
 * object, plus one shared 1x1 white texture. Upload and TextureFor build an entry on first request
 * and return the cached one later, and Evict drops entries no longer wanted. A mesh entry owns a
 * handle to its mesh while a texture entry merely watches its image, so the two are evicted by
 * different tests. Two free functions create a texture and refill a streamed array buffer.
 */
#include "render/GpuResources.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstddef>

namespace platform {

// The new texture stays bound to GL_TEXTURE_2D and belongs to the caller. Just level 0 is filled,
// so filter has to be one that uses no mipmaps.
GLuint MakeGlTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type, const void* data,
                     GLint filter, GLint wrap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are read as tightly packed; the default alignment of 4 would expect a row of five
    // one-byte pixels to take 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

void StreamBuffer(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growth at least doubles: from 100 bytes, a request for 120 gives 200 and one for 500 gives
    // 500. The caller keeps capacity beside the buffer, as both branches allocate by it.
    if (bytes > capacity) {
        capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);  // orphan the old storage
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

GpuResources::~GpuResources() { ReleaseAll(); }

void GpuResources::ReleaseAll() {
    for (auto& [mesh, gpu] : _meshes) Release(gpu);
    for (auto& [image, gpu] : _textures) glDeleteTextures(1, &gpu.texture);
    _meshes.clear();
    _textures.clear();
    if (_white) glDeleteTextures(1, &_white);
    _white = 0;
}

GpuMesh& GpuResources::Upload(const MeshHandle& handle, std::uint64_t frame) {
    // The address can serve as the key because keep, set below, holds the mesh alive as long as
    // the entry exists, so no other mesh can take that address. The buffers are filled once; later
    // calls just renew lastUsed.
    auto [it, added] = _meshes.try_emplace(handle.get());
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
    gpu.low = low;
    gpu.high = high;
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
    // Attributes 3 to 6 advance once per instance. No pointer is set for them here, so the drawing
    // code must supply one before it draws with this vertex array.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribDivisor(3 + column, 1);
    }
    // The full detail first, then each coarser level's indices after it.
    std::vector<std::uint32_t> indices = mesh.indices;
    if (!mesh.chunkStarts.empty()) {
        gpu.viewChunks = ChunksOfMesh(mesh);
        gpu.levels = LevelsOfMesh(mesh, gpu.viewChunks);
        for (const DetailLevel& detail : mesh.levels) {
            // Incomplete trailing triangles are cut off just as LevelsOfMesh counts them, 10
            // indices giving 9; otherwise the offsets of later levels would miss their data.
            indices.insert(indices.end(), detail.indices.begin(), detail.indices.begin() + static_cast<std::ptrdiff_t>(detail.indices.size() / 3 * 3));
        }
    } else if (mesh.indices.size() / 3 >= kViewChunkTriangles * kViewChunksPerMesh) {
        gpu.viewChunks = SplitIntoChunks(mesh, kViewChunkTriangles);
    }
    glGenBuffers(1, &gpu.indices);
    // The vertex array records this binding, so it must still be bound here, and it is unbound
    // below before another index buffer can replace this one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    return gpu;
}

void GpuResources::Release(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
}


void GpuResources::Evict(std::uint64_t frame) {
    std::erase_if(_meshes, [&](const auto& pair) {
        // At frame 1000, a mesh last used at 699 is old enough and one used at 700 is not. A use
        // count of 1 means keep is the last handle.
        bool stale = pair.second.lastUsed + 300 < frame && pair.second.keep.use_count() == 1;
        if (stale) Release(pair.second);
        return stale;
    });
    std::erase_if(_textures, [](const auto& pair) {
        bool gone = pair.second.image.expired();
        if (gone) glDeleteTextures(1, &pair.second.texture);
        return gone;
    });
}

GLuint GpuResources::TextureFor(const std::shared_ptr<const OverlayImage>& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
        if (!_white) {
            const std::uint8_t white[4] = {255, 255, 255, 255};
            _white = MakeGlTexture(GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white, GL_NEAREST, GL_CLAMP_TO_EDGE);
        }
        return _white;
    }
    auto [it, added] = _textures.try_emplace(image.get());
    GpuTexture& gpu = it->second;
    if (!added && gpu.image.lock() != image) {  // the address was reused by a new image
        glDeleteTextures(1, &gpu.texture);
        gpu.texture = 0;
    }
    // A changed version falls through and refills the same texture name; the setup below is for
    // new or reused entries.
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

}  // namespace platform
