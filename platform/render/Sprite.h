// A sprite: a rectangle of a texture with a pivot, and its local bounds in world units. The texture is
// described by its size, and may carry its RGBA pixels (for the screen overlay); a sprite with no
// texture has a texture size of zero.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "render/Bounds.h"
#include "render/Overlay.h"

#include <memory>

namespace platform {

// A rectangle in texture pixels, from its lower-left corner.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const PixelRect&) const = default;

    static void Describe(StructFields<PixelRect>& fields) {
        fields.Field("x", &PixelRect::x)
            .Field("y", &PixelRect::y)
            .Field("width", &PixelRect::width)
            .Field("height", &PixelRect::height);
    }
};

class Sprite : public DataAsset {
    RW_TYPE_NAME("platform.Sprite");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    bool HasTexture() const { return _textureWidth > 0 && _textureHeight > 0; }
    int TextureWidth() const { return _textureWidth; }
    int TextureHeight() const { return _textureHeight; }
    void SetTextureSize(int width, int height) {
        _textureWidth = width;
        _textureHeight = height;
    }

    // The texture's pixels, when the sprite carries them; setting them sets the texture size, and the
    // rectangle to the whole texture when it was empty. Not read from documents. A sprite that draws
    // its own pixels draws them here, the first time anyone asks for them.
    const std::shared_ptr<const OverlayImage>& Pixels() const {
        if (_pixelsPending) {
            _pixelsPending = false;
            _pixels = DrawPixels();
        }
        return _pixels;
    }
    void SetPixels(std::shared_ptr<const OverlayImage> pixels) {
        _pixelsPending = false;
        _pixels = std::move(pixels);
        if (!_pixels) return;
        SetTextureSize(_pixels->width, _pixels->height);
        if (_rect.width <= 0.0f || _rect.height <= 0.0f) {
            _rect = {0.0f, 0.0f, static_cast<float>(_pixels->width), static_cast<float>(_pixels->height)};
        }
    }

    // The sprite's rectangle in the texture, in pixels.
    const PixelRect& Rect() const { return _rect; }
    void SetRect(const PixelRect& rect) { _rect = rect; }
    // Where the rectangle sits when the texture is packed with others, in pixels.
    const vec2& TextureRectOffset() const { return _textureRectOffset; }
    void SetTextureRectOffset(const vec2& offset) { _textureRectOffset = offset; }

    // The local bounds of the drawn sprite, in world units, relative to its pivot.
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }

    // The pivot in pixels from the rectangle's lower-left corner.
    const vec2& Pivot() const { return _pivot; }
    void SetPivot(const vec2& pivot) { _pivot = pivot; }

    static void Describe(StructFields<Sprite>& fields) {
        fields.Field("textureWidth", &Sprite::_textureWidth)
            .Field("textureHeight", &Sprite::_textureHeight)
            .Field("rect", &Sprite::_rect)
            .Field("textureRectOffset", &Sprite::_textureRectOffset)
            .Field("bounds", &Sprite::_bounds)
            .Field("pivot", &Sprite::_pivot);
    }

protected:
    // The texture is `width` by `height` from now on, and the rectangle the whole of it, but its pixels
    // are left to DrawPixels until they are first asked for: a scene holds many pictures (every popup's)
    // that no one may see.
    void DeferPixels(int width, int height) {
        _pixels.reset();
        _pixelsPending = true;
        SetTextureSize(width, height);
        _rect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
    // The deferred pixels, of the size DeferPixels gave.
    virtual std::shared_ptr<const OverlayImage> DrawPixels() const { return nullptr; }

private:
    int _textureWidth = 0;
    int _textureHeight = 0;
    PixelRect _rect;
    vec2 _textureRectOffset{0.0f};
    Bounds _bounds;
    vec2 _pivot{0.0f};
    mutable std::shared_ptr<const OverlayImage> _pixels;
    mutable bool _pixelsPending = false;
};

}  // namespace platform
