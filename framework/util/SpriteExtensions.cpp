/*
 * Derives sizes, texture coordinates and pivot placement from a sprite's bounds and texture
 * rectangle. Sizes and pivot come from the bounds, texture coordinates from the rectangle divided
 * by the texture's size. The corner overload of GetUVs builds on the edge overload, and
 * FixPosByPivot builds on NormalizedPivot.
 */
#include "framework/util/SpriteExtensions.h"

#include "core/Log.h"

#include <utility>

namespace Halcor {

float SpriteExtensions::GetWidth(const Sprite& sprite) {
    return sprite.GetBounds().Size().x;
}

float SpriteExtensions::GetHeight(const Sprite& sprite) {
    return sprite.GetBounds().Size().y;
}

platform::vec3 SpriteExtensions::GetFitScale(const Sprite& sprite, float desireWidth, float desireHeight) {
    return {desireWidth / GetWidth(sprite), desireHeight / GetHeight(sprite), 0.0f};
}

float SpriteExtensions::GetFixedHeight(const Sprite& sprite, float width) {
    // The sprite's width must not be zero. A sprite 2 wide and 1 high, asked for width 6, gives 6
    // / 2 * 1 = 3.
    return width / GetWidth(sprite) * GetHeight(sprite);
}

float SpriteExtensions::GetFixedWidth(const Sprite& sprite, float height) {
    return height / GetHeight(sprite) * GetWidth(sprite);
}

void SpriteExtensions::GetUVs(const Sprite* sprite, vec2& uv0, vec2& uvSize) {
    if (!sprite) {
        platform::Log::Error("sprite", "Can't get uvs, sprite is null");
        return;
    }
    if (!sprite->HasTexture()) {
        uv0 = vec2(0.0f);
        uvSize = vec2(0.0f);
        return;
    }
    const auto& rect = sprite->Rect();
    const auto& offset = sprite->TextureRectOffset();
    const auto width = static_cast<float>(sprite->TextureWidth());
    const auto height = static_cast<float>(sprite->TextureHeight());
    // With no offset, a rectangle at x 64 and 32 wide in a texture 256 wide starts at 0.25 and
    // spans 0.125.
    uv0 = {(offset.x + rect.x) / width, (rect.y + offset.y) / height};
    uvSize = {rect.width / width, rect.height / height};
}

void SpriteExtensions::GetUVs(const Sprite* sprite, float& uvLeft, float& uvTop, float& uvRight,
                              float& uvBottom, bool flipX, bool flipY) {
    if (!sprite || !sprite->HasTexture()) {
        uvLeft = uvTop = uvRight = uvBottom = 0.0f;
        return;
    }
    const auto& rect = sprite->Rect();
    const auto& offset = sprite->TextureRectOffset();
    const auto width = static_cast<float>(sprite->TextureWidth());
    const auto height = static_cast<float>(sprite->TextureHeight());
    uvLeft = (offset.x + rect.x) / width;
    uvRight = uvLeft + rect.width / width;
    uvBottom = (rect.y + offset.y) / height;
    uvTop = uvBottom + rect.height / height;
    // Flipping only exchanges the edges, so uvLeft may be greater than uvRight afterwards; the
    // same texels are covered, mirrored.
    if (flipX) Swap(uvLeft, uvRight);
    if (flipY) Swap(uvTop, uvBottom);
}

void SpriteExtensions::GetUVs(const Sprite* sprite, vec2& uv0, vec2& uv1, vec2& uv2, vec2& uv3) {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // The edges start at zero and the edge overload handles a null sprite, so all four corners are
    // then (0, 0) and nothing is logged.
    GetUVs(sprite, left, top, right, bottom);
    uv0 = {left, bottom};
    uv1 = {left, top};
    uv2 = {right, bottom};
    uv3 = {right, top};
}

void SpriteExtensions::Swap(float& a, float& b) {
    std::swap(a, b);
}

platform::vec2 SpriteExtensions::NormalizedPivot(const Sprite& sprite) {
    const auto& bounds = sprite.GetBounds();
    auto fraction = [](float centre, float extent) {
        // Bounds from -0.5 to 1.5 have centre 0.5 and extent 1, so the pivot at 0 lies at 0.5 -
        // 0.25 = 0.25 of the width.
        return extent == 0.0f ? 0.5f : 0.5f - centre / extent * 0.5f;
    };
    return {fraction(bounds.center.x, bounds.extents.x), fraction(bounds.center.y, bounds.extents.y)};
}

void SpriteExtensions::FixPosByPivot(const Sprite& sprite, float& left, float& top, float& right,
                                     float& bottom, bool flipX, bool flipY) {
    vec2 pivot = NormalizedPivot(sprite);
    if (flipX) pivot.x = 1.0f - pivot.x;
    if (flipY) pivot.y = 1.0f - pivot.y;
    // Both shifts are taken before any edge moves, and each is added to both opposite edges, so
    // the quad keeps its size. With pivot 0.25, edges -1 and 1 shift by 2 * 0.25 = 0.5 to -0.5 and
    // 1.5; with flipX the pivot is 0.75 and they become -1.5 and 0.5.
    const float shiftX = (right - left) * (0.5f - pivot.x);
    const float shiftY = (top - bottom) * (0.5f - pivot.y);
    left += shiftX;
    right += shiftX;
    top += shiftY;
    bottom += shiftY;
}

}  // namespace Halcor
