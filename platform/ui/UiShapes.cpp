/*
 * Draws simple shapes as white images whose alpha holds the coverage, so that a caller can colour
 * them afterwards. Each shape function works out its geometry in pixels and passes an inside test
 * to Rasterize, which samples it over the image and stamps a new version. The tests share no
 * state; the version counter is the one thing kept between calls. MakeSprite wraps a finished
 * image in a sprite with its pivot at the centre.
 */
#include "ui/UiShapes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace platform::UiShapes {

namespace {

// 4 x 4 gives 16 samples per pixel, hence 17 possible alpha levels; the cost of a shape grows with
// the square of this.
constexpr int kSamples = 4;  // per axis and pixel, for the edge coverage

// Fills an image from an inside test on pixel coordinates (x right, y down, pixel centres at +0.5).
template <typename Inside>
std::shared_ptr<OverlayImage> Rasterize(int width, int height, Inside inside) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("UiShapes: the image size must be positive");
    auto image = std::make_shared<OverlayImage>();
    image->width = width;
    image->height = height;
    // All four channels start at 255 and the loop overwrites alpha alone, so even uncovered pixels
    // stay white and edges don't darken when filtered.
    image->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    image->version = NextImageVersion();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    if (inside(px, py)) ++covered;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            // Integer division rounds down: 8 of 16 samples give 127, all 16 give exactly 255.
            image->rgba[at + 3] = static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    }
    return image;
}

}  // namespace

// Hands out a different number on each call, from any thread, starting at 1. Code that changes an
// image's pixels after Rasterize takes another, as ShapeSprite does after colouring.
std::uint64_t NextImageVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::shared_ptr<OverlayImage> RoundedRect(int width, int height, float radius) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // At most half the shorter side, so that opposite corners can't overlap: 100x40 with radius 30
    // uses 20, which makes the short ends half circles.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    return Rasterize(width, height, [=](float x, float y) {
        // Distance outside the inner rectangle that the corners are rounded around.
        const float dx = std::max({r - x, x - (w - r), 0.0f});
        const float dy = std::max({r - y, y - (h - r), 0.0f});
        // With radius 0 both distances are 0 everywhere in the image, so the whole rectangle is
        // filled.
        return dx * dx + dy * dy <= r * r;
    });
}

// A thickness of the whole diameter exceeds the outer radius, so Ring's inner radius becomes 0 and
// no hole is left.
std::shared_ptr<OverlayImage> Disc(int diameter) { return Ring(diameter, static_cast<float>(diameter)); }

std::shared_ptr<OverlayImage> Ring(int diameter, float thickness) {
    const float outer = static_cast<float>(diameter) * 0.5f;
    const float inner = std::max(outer - thickness, 0.0f);
    return Rasterize(diameter, diameter, [=](float x, float y) {
        const float dx = x - outer;
        const float dy = y - outer;
        const float d2 = dx * dx + dy * dy;
        return d2 <= outer * outer && (inner <= 0.0f || d2 >= inner * inner);
    });
}

std::shared_ptr<OverlayImage> Star(int diameter, int points, float innerRatio) {
    if (points < 3) throw std::invalid_argument("UiShapes::Star: a star needs at least 3 points");
    const float radius = static_cast<float>(diameter) * 0.5f;
    std::vector<vec2> outline;
    // Tips and inner corners alternate, even indices being tips: 5 points give 10 corners, 36
    // degrees apart.
    const int corners = points * 2;
    for (int i = 0; i < corners; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? radius : radius * innerRatio;
        outline.push_back({radius + r * std::sin(angle), radius - r * std::cos(angle)});  // first tip up
    }
    return Rasterize(diameter, diameter, [outline](float x, float y) {
        bool inside = false;  // even-odd crossing test
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const vec2& a = outline[i];
            const vec2& b = outline[j];
            // An edge counts only if its ends lie on different sides of the row, so a level edge
            // never reaches the division, and a corner shared by two edges isn't counted twice
            // when the outline passes through it.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    });
}

namespace {

// Inside the triangle a, b, c (either winding), grown by `round` pixels so that its corners are round.
bool InsideRoundTriangle(vec2 p, vec2 a, vec2 b, vec2 c, float round) {
    // The cross product's sign tells which side of the edge q is on; three signs that agree, zero
    // included, put the point inside whatever the winding.
    auto side = [](vec2 from, vec2 to, vec2 q) { return (to.x - from.x) * (q.y - from.y) - (to.y - from.y) * (q.x - from.x); };
    const float d1 = side(a, b, p);
    const float d2 = side(b, c, p);
    const float d3 = side(c, a, p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    if (round <= 0.0f) return false;
    auto near = [&](vec2 from, vec2 to) {
        const vec2 edge = to - from;
        // The nearest point of the edge, held between its ends so that the growth rounds the
        // corners. The edge must have some length, as its squared length is the divisor.
        const float t = std::clamp(glm::dot(p - from, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        return glm::length(p - (from + edge * t)) <= round;
    };
    return near(a, b) || near(b, c) || near(c, a);
}

}  // namespace

std::shared_ptr<OverlayImage> Play(int size) {
    const float s = static_cast<float>(size);
    const float round = s * 0.06f;
    // The triangle's centroid sits at the middle, so that it looks centred in a round button.
    const float h = s * 0.72f - 2.0f * round;
    // For size 100, `round` is 6, h is 60 and w is 54; the growth on both sides brings the drawn
    // height back to 72.
    const float w = h * 0.9f;
    const vec2 centre{s * 0.5f, s * 0.5f};
    // The two left corners lie w/3 left of the middle and the tip 2w/3 right of it, so the offsets
    // add up to zero: 18, 18 and 36 for size 100.
    const vec2 a = centre + vec2(-w / 3.0f, -h * 0.5f);
    const vec2 b = centre + vec2(-w / 3.0f, h * 0.5f);
    const vec2 c = centre + vec2(w * 2.0f / 3.0f, 0.0f);
    return Rasterize(size, size, [=](float x, float y) { return InsideRoundTriangle({x, y}, a, b, c, round); });
}

std::shared_ptr<OverlayImage> Video(int size) {
    const float s = static_cast<float>(size);
    const float bodyW = s * 0.56f;
    const float bodyH = s * 0.46f;
    const float left = s * 0.1f;
    const float top = (s - bodyH) * 0.5f;
    const float r = s * 0.09f;
    // For size 100 the body spans x from 10 to 66 and the lens starts at 70. Its growth of 3
    // reaches back to 67, so a gap of one pixel stays between them.
    const vec2 lensA{left + bodyW + s * 0.04f, s * 0.5f};
    const vec2 lensB{s * 0.9f, s * 0.5f - s * 0.2f};
    const vec2 lensC{s * 0.9f, s * 0.5f + s * 0.2f};
    return Rasterize(size, size, [=](float x, float y) {
        const float dx = std::max({left + r - x, x - (left + bodyW - r), 0.0f});
        const float dy = std::max({top + r - y, y - (top + bodyH - r), 0.0f});
        const bool body = x >= left && x <= left + bodyW && y >= top && y <= top + bodyH && dx * dx + dy * dy <= r * r;
        return body || InsideRoundTriangle({x, y}, lensA, lensB, lensC, s * 0.03f);
    });
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<const OverlayImage> image) {
    auto sprite = std::make_shared<Sprite>();
    // The pivot must be read before the image is moved into the sprite. A null image leaves the
    // pivot as it was.
    if (image) sprite->SetPivot({image->width * 0.5f, image->height * 0.5f});
    sprite->SetPixels(std::move(image));
    return sprite;
}

}  // namespace platform::UiShapes
