/*
 * Builds the triangles of a UI image and hands them to the overlay list. Draw works out the tint,
 * has BuildMesh fill a vertex buffer kept between draws, and submits it with the sprite's pixels.
 * BuildMesh chooses between a full rectangle, a horizontal part and a radial fan, and all three
 * take texture coordinates from one map made for the full rectangle. A partial fill therefore
 * uncovers the picture instead of squeezing it.
 */
#include "ui/Image.h"

#include "scene/SceneObject.h"
#include "ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Maps points of the drawn rectangle to texture coordinates of the sprite's part of its image.
struct UvMap {
    ScreenRect rect;
    vec2 uvTopLeft{0.0f, 0.0f};
    vec2 uvBottomRight{1.0f, 1.0f};

    // Screen y grows upwards while v grows downwards from the image's top, so the height is
    // measured from `rect.max.y`. A rectangle without width or height gives fraction 0 instead of
    // dividing by zero.
    vec2 At(const vec2& point) const {
        const vec2 size = rect.Size();
        const float fx = size.x != 0.0f ? (point.x - rect.min.x) / size.x : 0.0f;
        const float fy = size.y != 0.0f ? (rect.max.y - point.y) / size.y : 0.0f;
        return uvTopLeft + (uvBottomRight - uvTopLeft) * vec2(fx, fy);
    }
};

UvMap MakeUvMap(const Sprite* sprite, const ScreenRect& rect) {
    UvMap map{rect};
    if (!sprite || !sprite->HasTexture()) return map;
    const PixelRect& r = sprite->Rect();
    // Without a usable sprite rectangle the map keeps its defaults and spans the whole image.
    if (r.width <= 0.0f || r.height <= 0.0f) return map;
    const float w = static_cast<float>(sprite->TextureWidth());
    const float h = static_cast<float>(sprite->TextureHeight());
    // Sprite rectangles count rows from the bottom, overlay images from the top.
    map.uvTopLeft = {r.x / w, 1.0f - (r.y + r.height) / h};
    // A 32 by 32 sprite at the origin of a 64 by 128 texture gets u from 0 to 0.5 and v from 0.75
    // to 1, the lowest quarter of the image.
    map.uvBottomRight = {(r.x + r.width) / w, 1.0f - r.y / h};
    return map;
}

void AddTriangle(std::vector<OverlayVertex>& out, const UvMap& uv, const Color& color, vec2 a, vec2 b, vec2 c) {
    // Counter-clockwise, whatever order the caller found the corners in.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A negative cross product means the corners run clockwise. The mirrored radial sweep produces
    // such triangles, and swapping two corners turns them round.
    if (cross < 0.0f) std::swap(b, c);
    out.push_back({a, uv.At(a), color});
    out.push_back({b, uv.At(b), color});
    out.push_back({c, uv.At(c), color});
}

void AddRect(std::vector<OverlayVertex>& out, const UvMap& uv, const Color& color, const ScreenRect& r) {
    const vec2 bl = r.min;
    const vec2 br{r.max.x, r.min.y};
    const vec2 tr = r.max;
    const vec2 tl{r.min.x, r.max.y};
    AddTriangle(out, uv, color, bl, br, tr);
    AddTriangle(out, uv, color, bl, tr, tl);
}

// A fan from the centre sweeping `fraction` of a full turn from the top, clockwise on screen.
void AddRadial(std::vector<OverlayVertex>& out, const UvMap& uv, const Color& color, const ScreenRect& r,
               float fraction, bool clockwise) {
    const vec2 centre = r.Center();
    const vec2 half = r.Size() * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const float side = clockwise ? 1.0f : -1.0f;  // counter-clockwise mirrors the sweep left to right
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    const float end = fraction * twoPi;
    // Angles (clockwise from the top) of the corners: upper right, lower right, lower left, upper left.
    const float corner = std::atan2(half.x, half.y);
    const float corners[4] = {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                              twoPi - corner};
    const vec2 cornerOffsets[4] = {{half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}, {-half.x, half.y}};
    // Mirroring happens only here, so the angles are worked out for the clockwise case alone.
    // Texture coordinates come from the final positions, so the picture itself is not mirrored.
    auto place = [&](vec2 offset) { return centre + vec2(offset.x * side, offset.y); };

    vec2 previous = place({0.0f, half.y});
    // Adds one triangle per corner the sweep has passed. Half a turn of a square passes two
    // corners, and the closing triangle then runs to the middle of the bottom edge.
    for (int i = 0; i < 4 && corners[i] < end; ++i) {
        const vec2 next = place(cornerOffsets[i]);
        AddTriangle(out, uv, color, centre, previous, next);
        previous = next;
    }
    // Where the sweep's last ray leaves the rectangle.
    const vec2 direction{std::sin(end), std::cos(end)};
    // The ray is stretched until it meets the nearer of the side and the top or bottom edge. A ray
    // almost parallel to an edge pair never meets it, so that distance becomes infinite and the
    // other one wins.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    const vec2 last = place(direction * std::min(tx, ty));
    AddTriangle(out, uv, color, centre, previous, last);
}

}  // namespace

void Image::SetNativeSize() {
    Sprite* sprite = _sprite.Get();
    auto* rect = GetComponent<RectTransform>();
    // Nothing is changed unless both the sprite's size and the rectangle are there.
    if (!sprite || !rect || sprite->Rect().width <= 0.0f || sprite->Rect().height <= 0.0f) return;
    // The maximum anchor moves onto the minimum one, so that the size delta alone gives the size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({sprite->Rect().width, sprite->Rect().height});
}

void Image::BuildMesh(const ScreenRect& rect, const Color& color, std::vector<OverlayVertex>& out) const {
    if (_fillAmount <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
    const UvMap uv = MakeUvMap(_sprite.Get(), rect);
    // A full image needs only two triangles whatever its fill method, so this comes before the
    // radial case. The comparisons also cover amounts outside 0 to 1.
    if (_fillAmount >= 1.0f) {
        AddRect(out, uv, color, rect);
        return;
    }
    if (_fillMethod == FillMethod::Radial360) {
        AddRadial(out, uv, color, rect, _fillAmount, _fillClockwise);
        return;
    }
    // Only the left or right edge moves. For x from 100 to 300 and amount 0.25, a left fill covers
    // 100 to 150 and a right fill 250 to 300.
    ScreenRect part = rect;
    const float width = rect.Width() * _fillAmount;
    if (_fillOrigin == FillOrigin::Left) {
        part.max.x = rect.min.x + width;
    } else {
        part.min.x = rect.max.x - width;
    }
    AddRect(out, uv, color, part);
}

void Image::Draw(OverlayList& list, const GraphicDrawContext& context) {
    const Color color = Multiply(_color, context.multiplier);
    // A fully transparent image adds nothing to the list, so no mesh is built for it.
    if (color.a <= 0.0f) return;
    _scratch.clear();
    BuildMesh(context.rect, color, _scratch);
    if (_scratch.empty()) return;
    const Sprite* sprite = _sprite.Get();
    // An empty pointer stands for no image, leaving the rectangle in its plain colour.
    static const std::shared_ptr<const OverlayImage> plain;
    list.AddTriangles(sprite ? sprite->Pixels() : plain, _scratch.data(), _scratch.size());
}

}  // namespace platform
