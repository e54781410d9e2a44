#include "game/track/SlideMesh.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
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

// The triangles between two rings of the section, `from` nearer the path's start.
void JoinRings(std::vector<std::uint32_t>& indices, int from, int to, std::uint32_t ringSize) {
    const auto near = static_cast<std::uint32_t>(from) * ringSize;
    const auto far = static_cast<std::uint32_t>(to) * ringSize;
    for (std::uint32_t k = 0; k + 1 < ringSize; ++k) {
        std::uint32_t a = near + k;
        std::uint32_t b = far + k;
        // The lip between the inner and the outer arc joins the same two section points' neighbours.
        indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    // Close the section over the left lip (last outer point back to the first inner point); the right
    // lip (last inner point to first outer point) is the step k = sides above.
    std::uint32_t a = near + (ringSize - 1);
    std::uint32_t b = far + (ringSize - 1);
    indices.insert(indices.end(), {a, near, b, near, far, b});
}

}  // namespace

platform::Mesh SweepHalfPipe(const std::function<SlideFrame(float distance)>& frameAt, float length,
                             const SlideProfile& profile) {
    platform::Mesh mesh;
    if (length <= 0.0f) return mesh;
    const Section section = MakeSection(profile);
    const auto ringSize = static_cast<std::uint32_t>(section.points.size());
    // Counted in double, so that an infinite or huge length is refused rather than cast out of range.
    const double wantedRings = std::ceil(static_cast<double>(length) / std::max(profile.step, 0.05f));
    if (!(wantedRings <= kMaxSlideRings)) {
        throw std::invalid_argument(fmt::format("a slide mesh {:g} units long would need more than {} rings", length,
                                                kMaxSlideRings));
    }
    const int rings = std::max(1, static_cast<int>(wantedRings));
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
    const int chunkRings = std::max(profile.chunkRings, 1);
    for (int first = 0; first < rings; first += chunkRings) {
        mesh.chunkStarts.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
        for (int r = first; r < std::min(first + chunkRings, rings); ++r) JoinRings(mesh.indices, r, r + 1, ringSize);
    }
    mesh.chunkStarts.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
    for (const SlideProfile::Level& wanted : profile.levels) {
        platform::DetailLevel& level = mesh.levels.emplace_back();
        level.fromDistance = wanted.fromDistance;
        const int ringStep = std::max(wanted.ringStep, 1);
        for (int first = 0; first < rings; first += chunkRings) {
            level.chunkStarts.push_back(static_cast<std::uint32_t>(level.indices.size()));
            const int last = std::min(first + chunkRings, rings);
            for (int r = first; r < last; r += ringStep) JoinRings(level.indices, r, std::min(r + ringStep, last), ringSize);
        }
        level.chunkStarts.push_back(static_cast<std::uint32_t>(level.indices.size()));
    }
    return mesh;
}

}  // namespace Rillway
