/*
 * Draws a rectangle with round corners as up to nine textured quads. Draw scales the radius to
 * pixels, BuildMesh limits it to the rectangle and appends the triangles, and CornerImage supplies
 * the texture, made on first use and then shared by all instances.
 */
#include "ui/RoundedImage.h"

#include "ui/UiShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr int kMinShift = 2;  // 4 pixels
constexpr int kMaxShift = 8;  // 256 pixels

int ShiftFor(float radiusPixels) {
    // The smallest power of two that reaches the radius: 24 gives shift 5 (32 pixels), while 300
    // stops at 8 (256 pixels) and is stretched.
    int shift = kMinShift;
    while (shift < kMaxShift && static_cast<float>(1 << shift) < radiusPixels) ++shift;
    return shift;
}

}  // namespace

const std::shared_ptr<const OverlayImage>& RoundedImage::CornerImage(float radiusPixels) {
    // A rounded square of side 2R + 2: R pixels of corner on each side of a two-pixel opaque middle.
    static std::array<std::shared_ptr<const OverlayImage>, kMaxShift + 1> images;
    // Indexed by the shift itself, so the first two slots stay empty. The array is static, which
    // keeps the returned reference valid.
    std::shared_ptr<const OverlayImage>& image = images[static_cast<std::size_t>(ShiftFor(radiusPixels))];
    if (!image) {
        const int radius = 1 << ShiftFor(radiusPixels);
        image = UiShapes::RoundedRect(2 * radius + 2, 2 * radius + 2, static_cast<float>(radius));
    }
    return image;
}

const std::shared_ptr<const OverlayImage>& RoundedImage::BuildMesh(const ScreenRect& rect, float radiusPixels,
                                                                   const Color& color,
                                                                   std::vector<OverlayVertex>& out) {
    const vec2 size = rect.Size();
    // The inner max keeps the upper bound from going below 0 for an inverted rectangle, as
    // std::clamp requires. A 100 by 40 rectangle with radius 30 gets 20, which leaves its middle
    // row empty.
    const float r = std::clamp(radiusPixels, 0.0f, std::max(0.0f, std::min(size.x, size.y) * 0.5f));
    const std::shared_ptr<const OverlayImage>& image = CornerImage(r);
    if (size.x <= 0.0f || size.y <= 0.0f) return image;
    // Undoes the side of 2R + 2: a 66 pixel image has R = 32, so the middle patch spans 32/66 to
    // 34/66, the opaque pixels.
    const int imageRadius = (image->width - 2) / 2;
    const float side = static_cast<float>(2 * imageRadius + 2);
    const float inner = static_cast<float>(imageRadius) / side;
    const float outer = static_cast<float>(imageRadius + 2) / side;

    // Columns left to right and rows top to bottom, with their texture coordinates.
    const float xs[4] = {rect.min.x, rect.min.x + r, rect.max.x - r, rect.max.x};
    const float ys[4] = {rect.max.y, rect.max.y - r, rect.min.y + r, rect.min.y};
    const float uvs[4] = {0.0f, inner, outer, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // With radius 0 the outer rows and columns are empty too, and one quad remains.
            if (xs[column + 1] <= xs[column] || ys[row] <= ys[row + 1]) continue;  // an empty middle
            const OverlayVertex topLeft{{xs[column], ys[row]}, {uvs[column], uvs[row]}, color};
            const OverlayVertex topRight{{xs[column + 1], ys[row]}, {uvs[column + 1], uvs[row]}, color};
            const OverlayVertex bottomLeft{{xs[column], ys[row + 1]}, {uvs[column], uvs[row + 1]}, color};
            const OverlayVertex bottomRight{{xs[column + 1], ys[row + 1]}, {uvs[column + 1], uvs[row + 1]}, color};
            // Counter-clockwise on the screen (y up).
            out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
        }
    }
    return image;
}

void RoundedImage::Draw(OverlayList& list, const GraphicDrawContext& context) {
    const Color color = Multiply(_color, context.multiplier);
    if (color.a <= 0.0f) return;
    // The smaller scale keeps corners circular when the axes differ; abs allows for mirrored
    // objects.
    const float pixelsPerUnit = std::min(std::abs(context.pixelsPerUnit.x), std::abs(context.pixelsPerUnit.y));
    const float radiusPixels = std::max(0.0f, _radius) * pixelsPerUnit;
    // BuildMesh appends, so without this the previous call's triangles would be drawn again.
    _scratch.clear();
    const std::shared_ptr<const OverlayImage>& image = BuildMesh(context.rect, radiusPixels, color, _scratch);
    if (_scratch.empty()) return;
    list.AddTriangles(image, _scratch.data(), _scratch.size());
}

}  // namespace platform
