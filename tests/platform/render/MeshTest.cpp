/*
 * Checks the built-in shapes and the way they are read from JSON. One test builds the shapes
 * directly and compares the winding of their triangles with their normals. The others go through
 * ReadMesh, which runs the same field reader on a short text, and look at counts, bounds, the
 * sharing of equal meshes and the errors for bad values. Sharing is judged by comparing handles,
 * so it matters which handles are still held at each step.
 */
#include "render/Mesh.h"

#include "assets/AssetError.h"
#include "assets/ReadContext.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// +1 when a triangle's corners turn one way about its vertex normal, -1 the other way.
int Winding(const platform::Mesh& mesh, std::size_t triangle) {
    const auto& p = mesh.positions;
    const std::uint32_t a = mesh.indices[triangle * 3], b = mesh.indices[triangle * 3 + 1], c = mesh.indices[triangle * 3 + 2];
    // The cross product gives the direction the corners turn about. Its dot product with the
    // summed vertex normals is positive when the two agree; zero counts as -1.
    const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    return glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) > 0.0f ? 1 : -1;
}

TEST(PrimitivesTest, EveryShapeWindsItsTrianglesTheSameWayAboutItsNormals) {
    using namespace platform::primitives;
    // The box sets the reference, so the test asks only that the shapes agree with one another,
    // not which way they wind.
    const int reference = Winding(Box({1, 1, 1}), 0);
    const std::pair<const char*, platform::Mesh> shapes[] = {
        {"box", Box({1, 2, 3})},           {"sphere", Sphere(1.0f, 12)}, {"cylinder", Cylinder(0.5f, 2.0f, 10)},
        {"cone", Cone(0.5f, 1.0f, 10)},    {"torus", Torus(1.0f, 0.3f)}, {"plane", Plane({4, 2})},
        {"dome", Dome(1.0f, 12)},
    };
    for (const auto& [name, mesh] : shapes) {
        ASSERT_FALSE(mesh.indices.empty()) << name;
        int agreeing = 0;
        const std::size_t triangles = mesh.TriangleCount();
        for (std::size_t t = 0; t < triangles; ++t) {
            // Degenerate triangles at a pole or a tip have no winding of their own.
            const auto& p = mesh.positions;
            // The length of the cross product is twice the triangle's area, so this picks out
            // triangles with practically none.
            if (glm::length(glm::cross(p[mesh.indices[t * 3 + 1]] - p[mesh.indices[t * 3]],
                                       p[mesh.indices[t * 3 + 2]] - p[mesh.indices[t * 3]])) < 1e-6f) {
                // Counted as agreeing, because the total is compared with the number of all
                // triangles.
                ++agreeing;
                continue;
            }
            if (Winding(mesh, t) == reference) ++agreeing;
        }
        EXPECT_EQ(agreeing, static_cast<int>(triangles)) << name;
    }
}

// Errors from the reader pass through to the caller, which the test of bad segments relies on.
platform::MeshHandle ReadMesh(const char* text) {
    platform::ReadContext context("doc", nullptr);
    platform::MeshHandle mesh;
    platform::FieldCodec<platform::MeshHandle>::Read(platform::Json::parse(text), mesh, context);
    return mesh;
}

TEST(PrimitivesTest, APlaneIsOneQuadOrAGridOfCellsFacingUp) {
    platform::MeshHandle quad = ReadMesh(R"({"primitive": "plane", "size": [4, 2]})");
    EXPECT_EQ(quad->TriangleCount(), 2u);
    platform::MeshHandle grid = ReadMesh(R"({"primitive": "plane", "size": [400, 320], "segments": 8})");
    // 8 segments make 8 * 8 cells of two triangles, 128, on 9 * 9 = 81 shared points.
    EXPECT_EQ(grid->TriangleCount(), 128u);
    EXPECT_EQ(grid->VertexCount(), 81u);
    auto [low, high] = grid->BoundsMinMax();
    // The plane is centred on the origin, half its size to each side, with the second number
    // running along z.
    EXPECT_EQ(low, glm::vec3(-200, 0, -160));
    EXPECT_EQ(high, glm::vec3(200, 0, 160));
    for (const glm::vec3& normal : grid->normals) EXPECT_EQ(normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(ReadMesh(R"({"primitive": "sphere"})")->VertexCount(), 17u * 10u) << "round shapes keep 16 segments";
    auto [domeLow, domeHigh] = ReadMesh(R"({"primitive": "dome", "radius": 2})")->BoundsMinMax();
    EXPECT_NEAR(domeLow.y, 0.0f, 1e-5f) << "only the upper half, its rim on the equator";
    EXPECT_NEAR(domeHigh.y, 2.0f, 1e-5f);
    EXPECT_NEAR(domeHigh.x - domeLow.x, 4.0f, 1e-3f);
}

TEST(PrimitivesTest, TheSameShapeReadTwiceIsOneMeshWhileItIsHeld) {
    const char* arm = R"({"primitive": "cylinder", "radius": 0.09, "height": 0.6, "segments": 8})";
    platform::MeshHandle left = ReadMesh(arm);
    // The first handle is still held here, which is what allows the second reading to return the
    // same mesh.
    EXPECT_EQ(ReadMesh(arm), left) << "so that the objects drawing it batch together";
    // Each text differs from the first in one property: segments, height, offset or kind of shape.
    // A property left out of the comparison would hand back the wrong mesh.
    for (const char* other : {R"({"primitive": "cylinder", "radius": 0.09, "height": 0.6, "segments": 9})",
                              R"({"primitive": "cylinder", "radius": 0.09, "height": 0.7, "segments": 8})",
                              R"({"primitive": "cylinder", "radius": 0.09, "height": 0.6, "segments": 8, "offset": [0, 1, 0]})",
                              R"({"primitive": "cone", "radius": 0.09, "height": 0.6, "segments": 8})"}) {
        EXPECT_NE(ReadMesh(other), left) << other;
    }
    // A weak pointer watches the mesh without keeping it alive. The vertex count is saved as well,
    // since the handle is null after the reset.
    const std::weak_ptr<const platform::Mesh> held = left;
    const std::size_t vertices = left->VertexCount();
    left.reset();
    EXPECT_TRUE(held.expired()) << "the sharing keeps no mesh alive by itself";
    EXPECT_EQ(ReadMesh(arm)->VertexCount(), vertices) << "and makes it afresh";
}

TEST(PrimitivesTest, SegmentsOutOfRangeNameTheField) {
    // The values lie on both sides of the range: 0 is too few for a plane, 2 too few for a sphere
    // and 300 too many for a torus.
    for (const char* text : {R"({"primitive": "plane", "segments": 0})", R"({"primitive": "sphere", "segments": 2})",
                             R"({"primitive": "torus", "segments": 300})"}) {
        try {
            ReadMesh(text);
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // texts run.
            ADD_FAILURE() << text;
        } catch (const platform::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("segments"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
