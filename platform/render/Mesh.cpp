/*
 * Builds triangle meshes for primitive shapes and reads them from JSON. The round shapes and the
 * plane evaluate a function of (u, v) over a grid in Surface, a box is six calls of Quad, and
 * Append joins caps and bases to sides. The JSON reader gathers the parameters first, then looks
 * the shape up in a cache guarded by a mutex and builds it on a miss. The cache holds weak
 * references, so it keeps no mesh alive by itself.
 */
#include "render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace platform {

std::pair<vec3, vec3> Mesh::BoundsMinMax() const {
    if (positions.empty()) return {vec3(0.0f), vec3(0.0f)};
    vec3 low = positions.front();
    vec3 high = positions.front();
    for (const vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low, high};
}

void Mesh::Append(const Mesh& other, const vec3& offset) {
    // Taken before any position is added: with 10 vertices already here, the other mesh's index 3
    // becomes 13. Normals need no change under a plain shift. The other mesh must not be this one,
    // whose vectors grow during the loops.
    auto base = static_cast<std::uint32_t>(positions.size());
    for (const vec3& p : other.positions) positions.push_back(p + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

namespace primitives {
namespace {

constexpr float kPi = glm::pi<float>();

// Four new vertices per face let neighbouring faces keep separate normals and a full 0 to 1
// texture square. The triangles a-c-b and a-d-c turn the same way as those of Surface; corners
// passed in the opposite order would make the face point the other way.
void Quad(Mesh& mesh, const vec3& a, const vec3& b, const vec3& c, const vec3& d, const vec3& normal) {
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    mesh.uvs.insert(mesh.uvs.end(), {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A grid of (rings + 1) x (segments + 1) vertices from a function of (u, v) in [0, 1]^2.
template <typename F>
Mesh Surface(int segments, int rings, F&& point) {
    Mesh mesh;
    for (int r = 0; r <= rings; ++r) {
        // Both loops include the last step, so on round shapes the column at u = 1 repeats the
        // positions of u = 0 with its own texture coordinate. Both counts must be at least 1 for
        // the divisions below.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float v = static_cast<float>(r) / static_cast<float>(rings);
            auto [position, normal] = point(u, v);
            mesh.positions.push_back(position);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(u, v);
        }
    }
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 2 segments the stride is 3, so the cell at r = 1, s = 0 has a = 3 and b = 6 and
            // gives triangles 3-6-4 and 4-6-7.
            std::uint32_t a = r * stride + s;
            std::uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

}  // namespace

Mesh Box(const vec3& size) {
    vec3 h = size * 0.5f;
    Mesh mesh;
    Quad(mesh, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    Quad(mesh, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    Quad(mesh, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    Quad(mesh, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    Quad(mesh, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    Quad(mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    return mesh;
}

Mesh Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    return Surface(segments, segments / 2 + 1, [radius](float u, float v) {
        float theta = u * 2.0f * kPi;
        // phi runs from the bottom pole, where -cos is -1, to the top. A whole row of vertices
        // shares one point at each pole, which leaves some triangles there without area.
        float phi = v * kPi;
        vec3 normal{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
        return std::pair{normal * radius, normal};
    });
}

Mesh Dome(float radius, int segments) {
    segments = std::max(segments, 3);
    return Surface(segments, segments / 4 + 1, [radius](float u, float v) {
        float theta = u * 2.0f * kPi;
        float phi = (0.5f + 0.5f * v) * kPi;  // from the rim at the equator up to the top
        vec3 normal{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
        return std::pair{normal * radius, normal};
    });
}

Mesh Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh side = Surface(segments, 1, [radius, height](float u, float v) {
        float theta = u * 2.0f * kPi;
        vec3 normal{std::sin(theta), 0.0f, std::cos(theta)};
        return std::pair{vec3(normal.x * radius, (v - 0.5f) * height, normal.z * radius), normal};
    });
    // Caps have rim vertices of their own so that their vertical normals do not blend with the
    // side's. v runs from the rim to the centre, and the lower cap goes round backwards so that
    // its triangles face down.
    for (float y : {height * 0.5f, -height * 0.5f}) {
        Mesh cap = Surface(segments, 1, [radius, y](float u, float v) {
            float theta = u * 2.0f * kPi * (y > 0 ? 1.0f : -1.0f);
            float r = radius * (1.0f - v);
            return std::pair{vec3(std::sin(theta) * r, y, std::cos(theta) * r), vec3(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f)};
        });
        side.Append(cap);
    }
    return side;
}

Mesh Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // The vertical part that makes the normal perpendicular to the side: radius 1 and height 2
    // give 0.5, and (1, 0.5) is at right angles to the side's direction (-1, 2). The lower bound
    // on height avoids a division by zero.
    float slope = radius / std::max(height, 1e-6f);
    Mesh side = Surface(segments, 1, [radius, height, slope](float u, float v) {
        float theta = u * 2.0f * kPi;
        vec3 normal = glm::normalize(vec3(std::sin(theta), slope, std::cos(theta)));
        float r = radius * (1.0f - v);
        return std::pair{vec3(std::sin(theta) * r, v * height, std::cos(theta) * r), normal};
    });
    Mesh base = Surface(segments, 1, [radius](float u, float v) {
        float theta = -u * 2.0f * kPi;
        float r = radius * (1.0f - v);
        return std::pair{vec3(std::sin(theta) * r, 0.0f, std::cos(theta) * r), vec3(0.0f, -1.0f, 0.0f)};
    });
    side.Append(base);
    return side;
}

Mesh Torus(float radius, float tube, int segments, int sides) {
    return Surface(std::max(segments, 3), std::max(sides, 3), [radius, tube](float u, float v) {
        float theta = u * 2.0f * kPi;
        float phi = v * 2.0f * kPi;
        vec3 ring{std::sin(theta), 0.0f, std::cos(theta)};
        // phi circles the tube: 0 is the outermost point, at radius + tube from the axis, and a
        // quarter turn is the top.
        vec3 normal = ring * std::cos(phi) + vec3(0.0f, std::sin(phi), 0.0f);
        return std::pair{ring * radius + normal * tube, normal};
    });
}

Mesh Plane(const vec2& size, int segments) {
    const vec2 h = size * 0.5f;
    // u runs along +x and v along -z, which winds the grid's triangles to face up.
    return Surface(std::max(segments, 1), std::max(segments, 1), [&](float u, float v) {
        return std::pair{vec3(-h.x + u * size.x, 0.0f, h.y - v * size.y), vec3(0.0f, 1.0f, 0.0f)};
    });
}

}  // namespace primitives

void FieldCodec<MeshHandle>::Read(const Json& value, MeshHandle& target, ReadContext& context) {
    if (value.is_null()) {
        target.reset();
        return;
    }
    if (!value.is_object() || !value.contains("primitive") || !value["primitive"].is_string()) {
        context.Fail(R"(expected a mesh such as {"primitive": "box", "size": [1, 1, 1]})");
    }
    // Read ahead of the other keys, since the defaults, the segment limits and the form of size
    // depend on it.
    std::string kind = value["primitive"].get<std::string>();
    float radius = 0.5f, height = 1.0f, tube = 0.15f;
    // Round shapes default to 16 segments around; a plane to one cell, and more cells on request.
    const int fewestSegments = kind == "plane" ? 1 : 3;
    int segments = kind == "plane" ? 1 : 16;
    vec3 size{1.0f}, offset{0.0f};
    vec2 planeSize{1.0f};
    for (const auto& [key, member] : value.items()) {
        FieldScope scope(context, key);
        if (key == "primitive") continue;
        if (key == "radius") ReadField(member, radius, context);
        else if (key == "height") ReadField(member, height, context);
        else if (key == "tube") ReadField(member, tube, context);
        else if (key == "segments") ReadField(member, segments, context);
        else if (key == "offset") ReadField(member, offset, context);
        else if (key == "size" && kind == "plane") ReadField(member, planeSize, context);
        else if (key == "size") ReadField(member, size, context);
        else context.Fail("unknown field");
        // The upper limit bounds the mesh as well: a plane of 256 cells a side already has 257 x
        // 257 = 66049 vertices.
        if (key == "segments" && (segments < fewestSegments || segments > 256)) {
            context.Fail("segments must be between " + std::to_string(fewestSegments) + " and 256");
        }
    }
    // The same shape read twice is one mesh, so that the objects drawing it batch into one draw.
    static std::mutex cacheMutex;
    static std::map<std::tuple<std::string, std::array<float, 11>, int>, std::weak_ptr<const Mesh>> cache;
    // The key holds every parameter, even those the kind ignores, so a box written with a radius
    // of 2 does not share a mesh with one written without.
    const auto key = std::make_tuple(kind,
                                     std::array<float, 11>{radius, height, tube, size.x, size.y, size.z, planeSize.x,
                                                           planeSize.y, offset.x, offset.y, offset.z},
                                     segments);
    // Held until the new mesh is stored, so two threads asking for the same shape cannot both
    // build it.
    std::lock_guard lock(cacheMutex);
    if (MeshHandle shared = cache[key].lock()) {
        target = std::move(shared);
        return;
    }
    Mesh mesh;
    if (kind == "box") mesh = primitives::Box(size);
    else if (kind == "sphere") mesh = primitives::Sphere(radius, segments);
    else if (kind == "dome") mesh = primitives::Dome(radius, segments);
    else if (kind == "cylinder") mesh = primitives::Cylinder(radius, height, segments);
    else if (kind == "cone") mesh = primitives::Cone(radius, height, segments);
    else if (kind == "torus") mesh = primitives::Torus(radius, tube, segments);
    else if (kind == "plane") mesh = primitives::Plane(planeSize, segments);
    else {
        FieldScope scope(context, "primitive");
        context.Fail("unknown primitive \"" + kind + "\"");
    }
    if (offset != vec3(0.0f)) {
        for (vec3& p : mesh.positions) p += offset;
    }
    target = std::make_shared<const Mesh>(std::move(mesh));
    // Clears out shapes that nobody holds, and with them the blank entry the lookup above made for
    // this key; the next line creates it again.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[key] = target;
}

}  // namespace platform
