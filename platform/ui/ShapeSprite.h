// A sprite whose pixels are drawn from a shape its document names (when first shown): a rounded rectangle,
// a disc, a ring, a star, or a few characters of text in the UI's font (big numbers and signs), in a
// fill colour that may darken towards the bottom, with an optional outline and an optional icon on top
// in a colour of its own (a play sign, a video camera). The game's icons, bars, panels, buttons and
// pictures come from these, with no image files. Sizes are bounded when the document loads. A shape
// drawn once is kept for the process, so loading the same sprite again draws nothing.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "render/Sprite.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace platform {

enum class SpriteShape { RoundedRect, Disc, Ring, Star, Text };

enum class SpriteIcon { None, Play, Video };

inline auto EnumNames(SpriteIcon) {
    return std::array<std::pair<SpriteIcon, const char*>, 3>{
        {{SpriteIcon::None, "None"}, {SpriteIcon::Play, "Play"}, {SpriteIcon::Video, "Video"}}};
}

inline auto EnumNames(SpriteShape) {
    return std::array<std::pair<SpriteShape, const char*>, 5>{{{SpriteShape::RoundedRect, "RoundedRect"},
                                                              {SpriteShape::Disc, "Disc"},
                                                              {SpriteShape::Ring, "Ring"},
                                                              {SpriteShape::Star, "Star"},
                                                              {SpriteShape::Text, "Text"}}};
}

class ShapeSprite : public Sprite {
    RW_TYPE_NAME("platform.ShapeSprite");

    // Bounds of a document's values, so that no sprite takes long to draw or much memory: the image's
    // side and the outline in pixels; for text its length, font size and outline.
    static constexpr int MaxSide = 2048;
    static constexpr int MaxPoints = 64;
    static constexpr float MaxOutline = 128.0f;
    static constexpr std::size_t MaxTextBytes = 8;
    static constexpr int MaxTextSize = 512;
    static constexpr float MaxTextOutline = 16.0f;

    std::string_view RegisteredTypeName() const override { return TypeName; }

    SpriteShape Shape() const { return _shape; }

    // Sizes the sprite from the fields (the asset database calls it once the document is read); the
    // pixels are drawn when first asked for.
    void Redraw();
    void OnEnabled() override { Redraw(); }

    static void Describe(StructFields<ShapeSprite>& fields) {
        fields.Field("shape", &ShapeSprite::_shape)
            .Field("width", &ShapeSprite::_width)
            .Field("height", &ShapeSprite::_height)
            .Field("radius", &ShapeSprite::_radius)
            .Field("thickness", &ShapeSprite::_thickness)
            .Field("points", &ShapeSprite::_points)
            .Field("innerRatio", &ShapeSprite::_innerRatio)
            .Field("color", &ShapeSprite::_color)
            .Field("shade", &ShapeSprite::_shade)
            .Field("outlineColor", &ShapeSprite::_outlineColor)
            .Field("outline", &ShapeSprite::_outline)
            .Field("text", &ShapeSprite::_text)
            .Field("icon", &ShapeSprite::_icon)
            .Field("iconColor", &ShapeSprite::_iconColor)
            .Field("iconSize", &ShapeSprite::_iconSize);
    }
    void CheckFields(FieldChecks& checks) const;

private:
    std::shared_ptr<const OverlayImage> DrawPixels() const override;

    SpriteShape _shape = SpriteShape::RoundedRect;
    int _width = 64;          // pixels; discs, rings and stars use the width as their diameter
    int _height = 64;         // pixels: a rounded rectangle's height, a text's font size (its image fits the ink)
    float _radius = 0.0f;     // corner radius of a rounded rectangle, pixels
    float _thickness = 8.0f;  // ring width, pixels
    int _points = 5;          // tips of a star
    float _innerRatio = 0.45f;  // a star's inner corners, as a share of its radius
    Color _color = Color::White();
    float _shade = 0.0f;  // how much darker the bottom row is than the top one, 0 to 1
    Color _outlineColor = Color::Black();
    float _outline = 0.0f;  // outline width in pixels, 0 for none
    std::string _text;      // the text shape's characters
    SpriteIcon _icon = SpriteIcon::None;
    Color _iconColor = Color::White();
    float _iconSize = 0.5f;  // the icon's square, as a share of the shape's smaller side
};

}  // namespace platform
