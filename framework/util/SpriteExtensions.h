// Measures of a sprite: its size in world units and the scales and sizes that fit or keep its aspect,
// its texture coordinates, its pivot as fractions of its bounds, and quads moved to sit on that pivot.
#pragma once

#include "core/Math3d.h"
#include "core/TypeName.h"
#include "render/Sprite.h"

namespace Halcor {

struct SpriteExtensions {
    RW_TYPE_NAME("Halcor.SpriteExtensions");
    using Sprite = platform::Sprite;
    using vec2 = platform::vec2;

    // The bounds' size x and size y.
    static float GetWidth(const Sprite& sprite);
    static float GetHeight(const Sprite& sprite);
    // (desireWidth / width, desireHeight / height, 0).
    static platform::vec3 GetFitScale(const Sprite& sprite, float desireWidth, float desireHeight);
    // The height that keeps the aspect at `width`, and the width that keeps it at `height`.
    static float GetFixedHeight(const Sprite& sprite, float width);
    static float GetFixedWidth(const Sprite& sprite, float height);

    // The lower-left texture coordinate and the size of the sprite's rectangle in texture coordinates.
    // An empty sprite logs an error and leaves both unchanged; a sprite without a texture gives zeros.
    static void GetUVs(const Sprite* sprite, vec2& uv0, vec2& uvSize);
    // The edges of the sprite's rectangle in texture coordinates, swapped left-right with `flipX` and
    // top-bottom with `flipY`. An empty sprite or one without a texture gives zeros.
    static void GetUVs(const Sprite* sprite, float& uvLeft, float& uvTop, float& uvRight, float& uvBottom,
                       bool flipX = false, bool flipY = false);
    // The corners: (left, bottom), (left, top), (right, bottom), (right, top).
    static void GetUVs(const Sprite* sprite, vec2& uv0, vec2& uv1, vec2& uv2, vec2& uv3);

    static void Swap(float& a, float& b);

    // The pivot as fractions of the bounds: (0.5 - c.x / e.x * 0.5, 0.5 - c.y / e.y * 0.5) for the
    // bounds' centre c and extents e. An axis with no extent has its pivot in the middle.
    static vec2 NormalizedPivot(const Sprite& sprite);
    // Moves a quad given around its centre so that it sits around the sprite's pivot (mirrored with
    // `flipX` or `flipY`).
    static void FixPosByPivot(const Sprite& sprite, float& left, float& top, float& right, float& bottom,
                              bool flipX = false, bool flipY = false);
};

}  // namespace Halcor
