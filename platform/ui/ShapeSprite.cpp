#include "ui/ShapeSprite.h"

#include "ui/UiShapes.h"
#include "ui/UiText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The white coverage image of the shape at this size (and, for the inner part of an outline, this
// far inside).
std::shared_ptr<OverlayImage> Mask(SpriteShape shape, int width, int height, float radius, float thickness, int points,
                                   float innerRatio) {
    switch (shape) {
        case SpriteShape::Disc: return UiShapes::Disc(width);
        case SpriteShape::Ring: return UiShapes::Ring(width, thickness);
        case SpriteShape::Star: return UiShapes::Star(width, points, innerRatio);
        case SpriteShape::RoundedRect:
        case SpriteShape::Text: break;
    }
    return UiShapes::RoundedRect(width, height, radius);
}

// std::lround(std::clamp(value, 0, 1) * 255) without the library call: the value is not negative, and
// a float's fraction is exact.
std::uint8_t Byte(float value) {
    const float level = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    if (!(level > 0.0f)) return 0;  // NaN too, as std::lround's value cast to a byte
    const auto whole = static_cast<int>(level);
    return static_cast<std::uint8_t>(level - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

// std::lerp for a share of 0 or 1 gives an end without the arithmetic (an end's zero keeps its sign
// there, which no byte shows).
float Mix(float from, float to, float share) {
    if (share == 0.0f) return from;
    if (share == 1.0f) return to;
    return std::lerp(from, to, share);
}

// The glyphs' coverage as the shapes give theirs: white pixels, the coverage in the alpha.
std::shared_ptr<OverlayImage> ToImage(int width, int height, const std::vector<float>& coverage) {
    auto image = std::make_shared<OverlayImage>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        image->rgba[i * 4 + 3] = Byte(coverage[i]);
    }
    return image;
}

// Every shape drawn in this process, by what it was drawn from, so that a sprite loaded again (by a
// new runtime, or a new asset database) takes the pixels drawn before. Bounded: content names a
// handful of shapes.
struct DrawnShape {
    SpriteShape shape;
    int width, height, points;
    float radius, thickness, innerRatio, shade, outline;
    Color color, outlineColor;
    SpriteIcon icon;
    Color iconColor;
    float iconSize;
    std::string text, font;  // a text's characters and the font they are drawn in
    bool operator==(const DrawnShape&) const = default;
};
constexpr std::size_t kMaxDrawnShapes = 64;

std::vector<std::pair<DrawnShape, std::shared_ptr<const OverlayImage>>>& DrawnShapes() {
    static std::vector<std::pair<DrawnShape, std::shared_ptr<const OverlayImage>>> drawn;
    return drawn;
}

}  // namespace

void ShapeSprite::CheckFields(FieldChecks& checks) const {
    // Its pixels are drawn in a frame, so a size or a count out of these bounds would hold the game (or
    // its memory) for as long as it pleased.
    const std::string pixels = " pixels, got ";
    checks.Require(_width >= 1 && _width <= MaxSide, "width",
                   "must be from 1 to " + std::to_string(MaxSide) + pixels + std::to_string(_width));
    checks.Require(_height >= 1 && _height <= MaxSide, "height",
                   "must be from 1 to " + std::to_string(MaxSide) + pixels + std::to_string(_height));
    checks.Require(_points >= 3 && _points <= MaxPoints, "points",
                   "a star has 3 to " + std::to_string(MaxPoints) + " points, got " + std::to_string(_points));
    checks.Within("outline", _outline, 0.0f, MaxOutline);
    // The icon's size is a share of the shape.
    checks.Within("iconSize", _iconSize, 0.05f, 1.0f);
    if (_shape == SpriteShape::Text) {
        checks.NotEmpty("text", _text.size());
        checks.Require(_text.size() <= MaxTextBytes, "text",
                       "at most " + std::to_string(MaxTextBytes) + " bytes, got " + std::to_string(_text.size()));
        checks.Within("height", static_cast<float>(_height), 1.0f, static_cast<float>(MaxTextSize));
        checks.Within("outline", _outline, 0.0f, MaxTextOutline);
    }
}

void ShapeSprite::Redraw() {
    int width = std::max(_width, 1);
    int height = _shape == SpriteShape::RoundedRect ? std::max(_height, 1) : width;
    if (_shape == SpriteShape::Text) {
        // A text's image fits its ink, the outline grown around it.
        const int inset = static_cast<int>(std::lround(std::max(_outline, 0.0f)));
        const auto [inkWidth, inkHeight] = UiText::TextCoverageSize(_text, std::max(_height, 1), inset);
        width = std::max(inkWidth, 1);
        height = std::max(inkHeight, 1);
    }
    SetRect({});
    SetPivot({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f});
    DeferPixels(width, height);
}

std::shared_ptr<const OverlayImage> ShapeSprite::DrawPixels() const {
    const bool round = _shape != SpriteShape::RoundedRect;
    int width = std::max(_width, 1);
    int height = round ? width : std::max(_height, 1);
    const bool text = _shape == SpriteShape::Text;
    const DrawnShape key{_shape,  width,    height,        _points, _radius,    _thickness, _innerRatio,
                         _shade,  _outline, _color,        _outlineColor,       _icon,      _iconColor,
                         _iconSize, text ? _text : std::string(), text ? UiText::DefaultFontPath() : std::string()};
    auto& drawn = DrawnShapes();
    for (const auto& [known, pixels] : drawn) {
        if (known == key) return pixels;
    }
    const int inset = static_cast<int>(std::lround(std::max(_outline, 0.0f)));
    std::shared_ptr<OverlayImage> image;
    // The fill's coverage, inset by the outline's width; without an outline the shape itself.
    std::shared_ptr<OverlayImage> inner;
    if (_shape == SpriteShape::Text) {
        // The text's image fits its ink, the outline grown around it.
        const UiText::Coverage glyphs = UiText::TextCoverage(_text, std::max(_height, 1), inset);
        width = std::max(glyphs.width, 1);
        height = std::max(glyphs.height, 1);
        image = glyphs.width > 0 ? ToImage(width, height, glyphs.outer) : ToImage(1, 1, {0.0f});
        // The text's fill has the size of the whole image: it is read without an offset.
        if (inset > 0 && glyphs.width > 0) inner = ToImage(width, height, glyphs.fill);
    } else {
        image = Mask(_shape, width, height, _radius, _thickness, _points, _innerRatio);
    }
    const int innerOffset = _shape == SpriteShape::Text ? 0 : inset;
    if (_shape != SpriteShape::Text && inset > 0 && width > 2 * inset && height > 2 * inset) {
        inner = Mask(_shape, width - 2 * inset, height - 2 * inset, std::max(_radius - static_cast<float>(inset), 0.0f),
                     std::max(_thickness - 2.0f * static_cast<float>(inset), 1.0f), _points, _innerRatio);
    }

    // The icon, centred on the shape.
    std::shared_ptr<OverlayImage> icon;
    int iconX = 0;
    int iconY = 0;
    if (_icon != SpriteIcon::None) {
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::min(width, height)) *
                                                                  std::clamp(_iconSize, 0.05f, 1.0f))));
        icon = _icon == SpriteIcon::Play ? UiShapes::Play(size) : UiShapes::Video(size);
        iconX = (width - size) / 2;
        iconY = (height - size) / 2;
    }

    // A pixel's colour depends on its row (through the shade) and on its share of fill, one of 256
    // levels, unless the icon covers it: each colour is worked out once per row, or once for the whole
    // image when nothing shades it.
    struct Blend {
        std::uint8_t r = 0, g = 0, b = 0;
        float a = 0.0f;
        int row = -1;
    };
    std::array<Blend, 256> blends{};
    const bool shaded = std::clamp(_shade, 0.0f, 1.0f) != 0.0f && height > 1;
    for (int y = 0; y < height; ++y) {
        const float down = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const float shade = 1.0f - std::clamp(_shade, 0.0f, 1.0f) * down;
        const Color fill{_color.r * shade, _color.g * shade, _color.b * shade, _color.a};
        const int row = shaded ? y : 0;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            const float coverage = image->rgba[at + 3] / 255.0f;
            // The fill's share in 255ths: the whole without an outline, none outside the inner shape.
            std::uint8_t fillLevel = 255;
            if (inset > 0) {
                fillLevel = 0;
                const int ix = x - innerOffset;
                const int iy = y - innerOffset;
                if (inner && ix >= 0 && iy >= 0 && ix < inner->width && iy < inner->height) {
                    const std::size_t in = (static_cast<std::size_t>(iy) * static_cast<std::size_t>(inner->width) + static_cast<std::size_t>(ix)) * 4;
                    fillLevel = inner->rgba[in + 3];
                }
            }
            const float fillShare = fillLevel / 255.0f;
            bool underIcon = false;
            if (icon) {
                const int ix = x - iconX;
                const int iy = y - iconY;
                if (ix >= 0 && iy >= 0 && ix < icon->width && iy < icon->height) {
                    underIcon = true;
                    const std::size_t in = (static_cast<std::size_t>(iy) * static_cast<std::size_t>(icon->width) + static_cast<std::size_t>(ix)) * 4;
                    const float share = icon->rgba[in + 3] / 255.0f * _iconColor.a;
                    Color c{Mix(_outlineColor.r, fill.r, fillShare), Mix(_outlineColor.g, fill.g, fillShare),
                            Mix(_outlineColor.b, fill.b, fillShare), Mix(_outlineColor.a, fill.a, fillShare)};
                    c = {Mix(c.r, _iconColor.r, share), Mix(c.g, _iconColor.g, share), Mix(c.b, _iconColor.b, share), c.a};
                    image->rgba[at + 0] = Byte(c.r);
                    image->rgba[at + 1] = Byte(c.g);
                    image->rgba[at + 2] = Byte(c.b);
                    image->rgba[at + 3] = Byte(c.a * coverage);
                }
            }
            if (underIcon) continue;
            Blend& blend = blends[fillLevel];
            if (blend.row != row) {
                blend.r = Byte(Mix(_outlineColor.r, fill.r, fillShare));
                blend.g = Byte(Mix(_outlineColor.g, fill.g, fillShare));
                blend.b = Byte(Mix(_outlineColor.b, fill.b, fillShare));
                blend.a = Mix(_outlineColor.a, fill.a, fillShare);
                blend.row = row;
            }
            image->rgba[at + 0] = blend.r;
            image->rgba[at + 1] = blend.g;
            image->rgba[at + 2] = blend.b;
            image->rgba[at + 3] = Byte(blend.a * coverage);
        }
    }
    image->version = UiShapes::NextImageVersion();
    if (drawn.size() >= kMaxDrawnShapes) drawn.erase(drawn.begin());
    drawn.emplace_back(key, image);
    return image;
}

}  // namespace platform
