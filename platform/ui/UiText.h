// UI text: a string drawn in its object's UI rectangle with a TrueType font (SDL2_ttf), at a size in
// canvas units, aligned left, centre or right and top, middle or bottom, with an optional outline and
// drop shadow. Line breaks ("\n") start new lines; nothing wraps, but a label may shrink its text to
// fit its rectangle's width. The text is composed into an image from the glyph atlas (GlyphAtlas.h),
// where each glyph is rasterised once, and the image is kept until the text, the size in pixels or the
// style changes; new text of the same size is drawn into the same image. The colour's alpha is applied
// when drawing, so fading composes nothing. The outline and shadow may fade slower than the fill, so
// that a fading label keeps its edge.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "ui/UiGraphic.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

inline auto EnumNames(TextAlignX) {
    return std::array<std::pair<TextAlignX, const char*>, 3>{
        {{TextAlignX::Left, "Left"}, {TextAlignX::Center, "Center"}, {TextAlignX::Right, "Right"}}};
}
inline auto EnumNames(TextAlignY) {
    return std::array<std::pair<TextAlignY, const char*>, 3>{
        {{TextAlignY::Top, "Top"}, {TextAlignY::Middle, "Middle"}, {TextAlignY::Bottom, "Bottom"}}};
}

class UiText : public UiGraphic {
    RW_TYPE_NAME("platform.UiText");

    // Labels let pointer events through to what lies below unless made raycast targets.
    UiText() : UiGraphic(false) {}

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The font used when a label names none; by default DejaVu Sans Bold from fonts-dejavu-core.
    static const std::string& DefaultFontPath();
    static void SetDefaultFontPath(std::string path);

    // How much of each pixel the glyphs of `text` cover, rows from the top, cropped to the ink and
    // padded by `outline` pixels on every side: `fill` for the glyphs themselves, `outer` for the
    // glyphs grown by `outline` (the same as `fill` without one). Empty for text without ink. Throws
    // std::runtime_error when the font cannot be loaded.
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<float> fill;
        std::vector<float> outer;
    };
    static Coverage TextCoverage(const std::string& text, int pixelSize, int outline, const std::string& fontPath = {});
    // The width and height TextCoverage gives, without drawing the outline (0 by 0 without ink).
    static std::pair<int, int> TextCoverageSize(const std::string& text, int pixelSize, int outline,
                                                const std::string& fontPath = {});

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The font's size in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    // Empty: the default font.
    const std::string& FontPath() const { return _fontPath; }
    void SetFontPath(std::string path) { _fontPath = std::move(path); }

    TextAlignX AlignX() const { return _alignX; }
    TextAlignY AlignY() const { return _alignY; }
    void SetAlignment(TextAlignX x, TextAlignY y) {
        _alignX = x;
        _alignY = y;
    }

    // An outline `width` canvas units wide around every glyph; width 0 switches it off.
    void SetOutline(const Color& color, float width) {
        _outlineColor = color;
        _outlineWidth = width;
    }
    float OutlineWidth() const { return _outlineWidth; }
    // A copy of the text behind it, moved by `offset` canvas units (y up); zero switches it off.
    void SetShadow(const Color& color, const vec2& offset) {
        _shadowColor = color;
        _shadowOffset = offset;
    }
    const vec2& ShadowOffset() const { return _shadowOffset; }

    // On: the text shrinks (it never grows) until its widest line, outline and shadow included, fits
    // the width of the label's rectangle.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit) { _bestFit = bestFit; }
    // The outline and the shadow are drawn at the label's alpha raised to this power: 1 fades them
    // with the fill; below 1 they stay stronger while the fill fades (0.5: at half alpha they still
    // show at 0.71), so a label fading over a light background stays readable to the end.
    float OutlineFade() const { return _outlineFade; }
    void SetOutlineFade(float power) { _outlineFade = power; }

    // The rendered image at the font size times `pixelsPerUnit` (and shadow and outline scaled by it),
    // shrunk to `fitWidth` pixels when the label fits its width and `fitWidth` is above 0, rendering
    // only when something changed since the last call. Null for empty text. With an outline fade
    // other than 1 the image holds the fill alone and EdgeImage() the outline and shadow, of the same
    // size and placement. Throws std::runtime_error when the font cannot be loaded.
    std::shared_ptr<const OverlayImage> Render(const vec2& pixelsPerUnit, float fitWidth = 0.0f);
    // The outline and shadow drawn under the fill when they fade apart from it, as of the last Render.
    std::shared_ptr<const OverlayImage> EdgeImage() const { return _edgeImage; }
    // The font size in pixels of the last Render, after any shrinking to fit.
    int RenderedPixelSize() const { return _renderedKey.pixelSize; }
    // How many times the text was composed.
    int RenderCount() const { return _renderCount; }

    void Draw(OverlayList& list, const GraphicDrawContext& context) override;

    static void Describe(StructFields<UiText>& fields) {
        DescribeGraphic(fields);
        fields.Field("text", &UiText::_text)
            .Field("fontSize", &UiText::_fontSize)
            .Field("fontPath", &UiText::_fontPath)
            .Field("alignX", &UiText::_alignX)
            .Field("alignY", &UiText::_alignY)
            .Field("outlineColor", &UiText::_outlineColor)
            .Field("outlineWidth", &UiText::_outlineWidth)
            .Field("shadowColor", &UiText::_shadowColor)
            .Field("shadowOffset", &UiText::_shadowOffset)
            .Field("bestFit", &UiText::_bestFit)
            .Field("outlineFade", &UiText::_outlineFade);
    }

    // What the cached image was rendered from.
    struct RenderKey {
        std::string text;
        std::string fontPath;
        int pixelSize = 0;
        float r = 0, g = 0, b = 0;
        TextAlignX alignX = TextAlignX::Center;
        Color outlineColor;
        int outlinePixels = 0;
        Color shadowColor;
        int shadowX = 0, shadowY = 0;
        bool splitEdges = false;  // the outline and shadow in an image of their own
        bool operator==(const RenderKey&) const = default;
    };

private:
    std::string _text;
    float _fontSize = 36.0f;
    std::string _fontPath;
    TextAlignX _alignX = TextAlignX::Center;
    TextAlignY _alignY = TextAlignY::Middle;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0.0f;
    Color _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    vec2 _shadowOffset{0.0f};
    bool _bestFit = false;
    float _outlineFade = 1.0f;

    // The size that fitted, and what it was worked out for, so that a label measures only on a change.
    struct Fit {
        std::string text;
        std::string fontPath;
        int nominalPixels = 0;
        int widthPixels = 0;
        int extraPixels = 0;  // outline and shadow
        int fittedPixels = 0;
    };
    int FittedPixelSize(const std::string& fontPath, int nominalPixels, float fitWidth, int extraPixels);

    Fit _fit;
    RenderKey _renderedKey;
    bool _rendered = false;
    std::shared_ptr<OverlayImage> _image;  // drawn into again when the text changes and nothing else holds it
    std::shared_ptr<OverlayImage> _edgeImage;
    int _renderCount = 0;
};

}  // namespace platform
