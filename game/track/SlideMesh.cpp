#include "game/track/SlideMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Rillway {
namespace {

using platform::vec2;
using platform::vec3;

// The cross-section, in (across, up) coordinates: the inner arc from the left lip down through the
// bottom to the right lip, then the outer arc back, closing over the lips.
struct Section {
    std::vector<vec2> points;
    std::vector<vec2> normals;
    std::vector<float> across;  // texture u
};

Section MakeSection(const SlideProfile& profile) {
    Section section;
    const float pi = glm::pi<float>();
    const float inner = profile.radius;
    const float outer = profile.radius + profile.thickness;
    const vec2 centre{0.0f, profile.radius};
    for (int i = 0; i <= profile.sides; ++i) {
        float angle = -pi + pi * static_cast<float>(i) / static_cast<float>(profile.sides);
        vec2 direction{std::cos(angle), std::sin(angle)};
        section.points.push_back(centre + direction * inner);
        section.normals.push_back(-direction);  // the inside faces the centre
        section.across.push_back(static_cast<float>(i) / static_cast<float>(profile.sides));
    }
    for (int i = profile.sides; i >= 0; --i) {
        float angle = -pi + pi * static_cast<float>(i) / static_cast<float>(profile.sides);
        vec2 direction{std::cos(angle), std::sin(angle)};
        section.points.push_back(centre + direction * outer);
        section.normals.push_back(direction);
        section.across.push_back(static_cast<float>(i) / static_cast<float>(profile.sides));
    }
    return section;
}

}  // namespace

platform::Mesh SweepHalfPipe(const std::function<SlideFrame(float distance)>& frameAt, float length,
                             const SlideProfile& profile) {
    platform::Mesh mesh;
    if (length <= 0.0f) return mesh;
    const Section section = MakeSection(profile);
    const auto ringSize = static_cast<std::uint32_t>(section.points.size());
    const int rings = std::max(1, static_cast<int>(std::ceil(length / std::max(profile.step, 0.05f))));
    const float width = 2.0f * profile.radius;

    for (int r = 0; r <= rings; ++r) {
        float distance = length * static_cast<float>(r) / static_cast<float>(rings);
        SlideFrame frame = frameAt(distance);
        vec3 forward = glm::normalize(frame.forward);
        vec3 right = glm::normalize(glm::cross(frame.up, forward));
        vec3 up = glm::cross(forward, right);
        for (std::uint32_t k = 0; k < ringSize; ++k) {
            const vec2& p = section.points[k];
            const vec2& n = section.normals[k];
            mesh.positions.push_back(frame.position + right * p.x + up * p.y);
            mesh.normals.push_back(glm::normalize(right * n.x + up * n.y));
            mesh.uvs.emplace_back(section.across[k], distance / width);
        }
    }
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t k = 0; k + 1 < ringSize; ++k) {
            std::uint32_t a = r * ringSize + k;
            std::uint32_t b = a + ringSize;
            // The lip between the inner and the outer arc joins the same two section points' neighbours.
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
        // Close the section over the right lip (last inner point to first outer point is k = sides) and
        // the left lip (last outer point back to the first inner point).
        std::uint32_t a = r * ringSize + (ringSize - 1);
        std::uint32_t b = a + ringSize;
        std::uint32_t c = r * ringSize;
        std::uint32_t d = c + ringSize;
        mesh.indices.insert(mesh.indices.end(), {a, c, b, c, d, b});
    }
    return mesh;
}

}  // namespace Rillway
