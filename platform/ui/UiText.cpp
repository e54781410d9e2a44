/*
 * Composes text into images on the CPU and queues them as quads. Draw calls Render, which boils
 * the label's settings down to a key in whole pixels and composes again only when that key differs
 * from the last one. RenderText then stamps each line from the shared glyph atlas into coverage
 * masks and blends shadow, outline and fill pixel by pixel. TextCoverage and TextCoverageSize take
 * a separate path through Ink and give coverage without colour. The default font path is one
 * setting shared by all labels.
 */
#include "ui/UiText.h"

#include "ui/GlyphAtlas.h"
#include "ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// Handed out by mutable reference, so that the getter and the setter work on the same string;
// being a local static, it is built on first use.
std::string& DefaultFontPathSetting() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return path;
}

// Straight-alpha "over": a layer of `color` with coverage `coverage` on top of `dst`.
void Over(float* dst, const Color& color, float coverage) {
    const float srcA = color.a * coverage;
    // Leaving here also keeps the division below from dividing by zero, which it would for an
    // empty layer on an empty pixel.
    if (srcA <= 0.0f) return;
    const float outA = srcA + dst[3] * (1.0f - srcA);
    for (int c = 0; c < 3; ++c) {
        const float src = c == 0 ? color.r : (c == 1 ? color.g : color.b);
        // The colours are weighted by alpha and divided by the result's: on an empty pixel the
        // layer's colour comes through unchanged, while white at 0.5 over opaque black gives 0.5
        // grey with alpha 1.
        dst[c] = (src * srcA + dst[c] * dst[3] * (1.0f - srcA)) / outA;
    }
    dst[3] = outA;
}

// There is at least one line, even for empty text, which the callers' `lines.size() - 1` relies
// on. A trailing break adds an empty line, and "\r" is dropped wherever it stands, so "\r\n"
// counts as one break.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// The width in pixels of each line.
std::vector<int> LineWidths(const std::string& fontPath, int pixelSize,
                            const std::vector<std::string>& lines) {
    std::vector<int> widths;
    for (const std::string& line : lines)
        widths.push_back(GlyphAtlas::Shared().LineWidth(fontPath, pixelSize, line));
    return widths;
}

// Also carries a label's previous images into RenderText for reuse.
struct RenderedText {
    std::shared_ptr<OverlayImage> image;  // everything, or the fill alone when the edges are apart
    std::shared_ptr<OverlayImage> edges;  // the outline and shadow, when apart
};

// `kept` itself when nothing else holds it and it has this size, else a new image; either way with a
// new version, so that the renderer uploads the pixels again.
std::shared_ptr<OverlayImage> Reuse(std::shared_ptr<OverlayImage> kept, int width, int height) {
    // A second holder, such as a draw list, may still need the old pixels, so they are not
    // overwritten. The caller has to move its pointer in, or its own copy would count as that
    // holder.
    if (!kept || kept.use_count() > 1 || kept->width != width || kept->height != height) {
        kept = std::make_shared<OverlayImage>();
        kept->width = width;
        kept->height = height;
        // A new image starts zeroed, but a reused one still shows the old text, so whoever draws
        // into it has to write every pixel.
        kept->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
    kept->version = UiShapes::NextImageVersion();
    return kept;
}

// Writes one pixel as bytes; `x` and `y` must lie inside the image, as nothing here checks them.
void Store(OverlayImage& image, int x, int y, const float* pixel) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
        4;
    for (int c = 0; c < 4; ++c) {
        // Rounded half away from zero, as std::lround does, without its call: the value is not negative.
        const float level = std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f;
        const auto whole = static_cast<int>(level);
        // 0.5 becomes 127.5 and is stored as 128; 1.0 is exactly 255 with no remainder, so the
        // byte cannot overflow.
        image.rgba[at + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(level - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
    }
}

RenderedText RenderText(const UiText::RenderKey& key, RenderedText reuse) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const std::vector<std::string> lines = SplitLines(key.text);
    const std::vector<int> widths = LineWidths(key.fontPath, key.pixelSize, lines);
    const int textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int lineSkip = atlas.LineSkip(key.fontPath, key.pixelSize);
    // The last line takes the full font height and those before it one skip each: three lines with
    // skip 20 and height 24 make 64.
    const int textHeight =
        lineSkip * static_cast<int>(lines.size() - 1) + atlas.FontHeight(key.fontPath, key.pixelSize);
    if (textWidth <= 0 || textHeight <= 0) return {};

    const int outline = key.outlinePixels;
    // The outline needs room on both sides, the shadow only on the side it falls to. With a text
    // width of 100, outline 2 and shadowX -3 the image is 107 wide and the text starts at 5, so
    // the shadow's own outline begins at column 0.
    const int width = textWidth + 2 * outline + std::abs(key.shadowX);
    const int height = textHeight + 2 * outline + std::abs(key.shadowY);
    const int originX = outline + std::max(0, -key.shadowX);
    const int originY = outline + std::max(0, -key.shadowY);

    // The glyphs' coverage and its outline, from the atlas.
    const bool shadow = key.shadowX != 0 || key.shadowY != 0;
    const bool edged = shadow || outline > 0;
    CoverageMask text(width, height);
    // Stays 0 by 0 when there is neither outline nor shadow; the tests on `edged`, `shadow` and
    // `outline` below keep it from being read then.
    CoverageMask outlined(edged ? width : 0, edged ? height : 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        int x = originX;
        // Lines are aligned against the widest one, not the label's rectangle; Draw places the
        // whole block. An odd remainder rounds down: 3 spare pixels shift the line by 1.
        if (key.alignX == TextAlignX::Center) x += (textWidth - widths[i]) / 2;
        if (key.alignX == TextAlignX::Right) x += textWidth - widths[i];
        atlas.StampLine(key.fontPath, key.pixelSize, lines[i], x, originY + static_cast<int>(i) * lineSkip,
                        text, edged ? &outlined : nullptr, outline);
    }

    // A label showing new text of the same size draws into the images it had.
    RenderedText rendered;
    rendered.image = Reuse(std::move(reuse.image), width, height);
    const bool apart = key.splitEdges && edged;
    // Otherwise the old edge image is let go and `edges` stays null, which tells Draw to add a
    // single quad.
    if (apart) rendered.edges = Reuse(std::move(reuse.edges), width, height);
    // Opaque, because the label's alpha is not part of the key and is applied in Draw.
    const Color textColor{key.r, key.g, key.b, 1.0f};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float fill = text.Get(x, y) / 255.0f;
            // Nothing covers this pixel, so blending is skipped, but it is still written to wipe
            // what a reused image held. The shadow lookup can leave the mask (column -3 for x 0
            // and shadowX 3), so it depends on Get accepting that.
            if (fill <= 0.0f && (!edged || (outlined.Get(x, y) == 0 &&
                                            outlined.Get(x - key.shadowX, y - key.shadowY) == 0))) {
                const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                if (apart) Store(*rendered.edges, x, y, clear);
                Store(*rendered.image, x, y, clear);
                continue;
            }
            float pixel[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            // Layers go from back to front: shadow, outline, fill. The shadow is cast by the
            // outlined glyphs, so it is as thick as text and outline together.
            if (shadow) Over(pixel, key.shadowColor, outlined.Get(x - key.shadowX, y - key.shadowY) / 255.0f);
            if (outline > 0) Over(pixel, key.outlineColor, outlined.Get(x, y) / 255.0f);
            if (apart) {
                // Drawn one over the other, the two images give the same pixels as the one would.
                Store(*rendered.edges, x, y, pixel);
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0.0f;
            }
            Over(pixel, textColor, fill);
            Store(*rendered.image, x, y, pixel);
        }
    }
    return rendered;
}

}  // namespace

namespace {

// The glyphs of a text centred line by line, cropped to their ink and padded by `pad` on every side;
// empty for text without ink.
CoverageMask Ink(const std::string& text, int pixelSize, int pad, const std::string& fontPath) {
    const std::string& path = fontPath.empty() ? UiText::DefaultFontPath() : fontPath;
    const int size = std::max(1, pixelSize);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const std::vector<std::string> lines = SplitLines(text);
    const std::vector<int> widths = LineWidths(path, size, lines);
    const int textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int lineSkip = atlas.LineSkip(path, size);
    const int textHeight = lineSkip * static_cast<int>(lines.size() - 1) + atlas.FontHeight(path, size);
    if (textWidth <= 0 || textHeight <= 0) return {};
    CoverageMask glyphs(textWidth, textHeight);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty()) atlas.StampLine(path, size, lines[i], (textWidth - widths[i]) / 2, static_cast<int>(i) * lineSkip, glyphs);
    }
    // The ink's bounds.
    int minX = textWidth, minY = textHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < textHeight; ++y) {
        for (int x = 0; x < textWidth; ++x) {
            if (glyphs.Get(x, y) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // Ink in columns 3 to 10 with a pad of 2 gives 8 + 4 = 12 columns, and column 3 lands in
    // column 2.
    CoverageMask cropped(maxX - minX + 1 + 2 * pad, maxY - minY + 1 + 2 * pad);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) cropped.At(x - minX + pad, y - minY + pad) = glyphs.Get(x, y);
    }
    return cropped;
}

}  // namespace

// The padding is added before Dilate runs, so the grown glyphs have room and `fill` and `outer`
// keep the same size.
UiText::Coverage UiText::TextCoverage(const std::string& text, int pixelSize, int outline, const std::string& fontPath) {
    const int pad = std::max(0, outline);
    const CoverageMask cropped = Ink(text, pixelSize, pad, fontPath);
    if (cropped.width == 0) return {};
    const auto shares = [](const CoverageMask& mask) {
        std::vector<float> values(mask.values.size());
        std::transform(mask.values.begin(), mask.values.end(), values.begin(), [](std::uint8_t v) { return v / 255.0f; });
        return values;
    };
    Coverage coverage;
    coverage.width = cropped.width;
    coverage.height = cropped.height;
    coverage.fill = shares(cropped);
    coverage.outer = pad > 0 ? shares(Dilate(cropped, pad)) : coverage.fill;
    return coverage;
}

// Uses the same Ink call as TextCoverage, so the sizes agree; the glyphs are still stamped, and
// only the growing and the conversion to floats are saved.
std::pair<int, int> UiText::TextCoverageSize(const std::string& text, int pixelSize, int outline,
                                             const std::string& fontPath) {
    const CoverageMask cropped = Ink(text, pixelSize, std::max(0, outline), fontPath);
    return {cropped.width, cropped.height};
}

const std::string& UiText::DefaultFontPath() {
    return DefaultFontPathSetting();
}
// Labels without a font of their own pick this up at their next Render, since the key holds the
// resolved path.
void UiText::SetDefaultFontPath(std::string path) {
    DefaultFontPathSetting() = std::move(path);
}

int UiText::FittedPixelSize(const std::string& fontPath, int nominalPixels, float fitWidth, int extraPixels) {
    // Capped first, because converting a float too large for an int is undefined.
    const int widthPixels = static_cast<int>(std::floor(std::min(fitWidth, 1.0e6f)));
    // A fitted size of 0 marks an empty cache, as a real result is at least 1.
    if (_fit.fittedPixels > 0 && _fit.nominalPixels == nominalPixels && _fit.widthPixels == widthPixels &&
        _fit.extraPixels == extraPixels && _fit.text == _text && _fit.fontPath == fontPath) {
        return _fit.fittedPixels;
    }
    const std::vector<std::string> lines = SplitLines(_text);
    int size = nominalPixels;
    // Each try goes straight to the size the last one's width asks for; glyphs do not scale exactly
    // with the size, so a few tries may be needed.
    for (int tries = 0; tries < 16 && size > 1; ++tries) {
        const std::vector<int> widths = LineWidths(fontPath, size, lines);
        const int width =
            (widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end())) + extraPixels;
        if (width <= widthPixels) break;
        // The extra pixels do not scale with the font, so they are left out on both sides. At size
        // 40, with 204 pixels to fit, 4 extra and a measured 254, this asks for 40 * 200 / 250 =
        // 32.
        const int wanted = static_cast<int>(
            std::floor(static_cast<float>(size) * static_cast<float>(widthPixels - extraPixels) /
                       static_cast<float>(std::max(1, width - extraPixels))));
        // The upper bound makes each try shrink by at least one pixel; the lower one catches a
        // rectangle narrower than the extras, where `wanted` is negative.
        size = std::clamp(wanted, 1, size - 1);
    }
    _fit = Fit{_text, fontPath, nominalPixels, widthPixels, extraPixels, size};
    return size;
}

std::shared_ptr<const OverlayImage> UiText::Render(const vec2& pixelsPerUnit, float fitWidth) {
    RenderKey key;
    key.text = _text;
    key.fontPath = _fontPath.empty() ? DefaultFontPath() : _fontPath;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * pixelsPerUnit.y)));
    key.r = _color.r;
    key.g = _color.g;
    key.b = _color.b;
    key.alignX = _alignX;
    key.outlinePixels = std::max(0, static_cast<int>(std::lround(_outlineWidth * pixelsPerUnit.y)));
    // The colour enters the key only while the outline shows, so recolouring a hidden one composes
    // nothing. The shadow is treated alike.
    if (key.outlinePixels > 0) key.outlineColor = _outlineColor;
    key.shadowX = static_cast<int>(std::lround(_shadowOffset.x * pixelsPerUnit.x));
    key.shadowY = -static_cast<int>(std::lround(_shadowOffset.y * pixelsPerUnit.y));  // image rows run down
    if (key.shadowX != 0 || key.shadowY != 0) key.shadowColor = _shadowColor;
    key.splitEdges = _outlineFade != 1.0f;
    if (_bestFit && fitWidth > 0.0f && !_text.empty()) {
        // The extras match what RenderText adds to the width. The key takes the fitted size, so a
        // resized rectangle that leads to the same size keeps the image.
        key.pixelSize = FittedPixelSize(key.fontPath, key.pixelSize, fitWidth,
                                        2 * key.outlinePixels + std::abs(key.shadowX));
    }
    // `_rendered` is needed because a null image is a valid cached result.
    if (_rendered && key == _renderedKey) return _image;

    // The images are moved, not copied, so that Reuse sees a count of 1 when the label alone held
    // them.
    RenderedText rendered = _text.empty()
                                ? RenderedText{}
                                : RenderText(key, RenderedText{std::move(_image), std::move(_edgeImage)});
    _image = std::move(rendered.image);
    _edgeImage = std::move(rendered.edges);
    _renderedKey = std::move(key);
    _rendered = true;
    ++_renderCount;
    return _image;
}

void UiText::Draw(OverlayList& list, const GraphicDrawContext& context) {
    const Color color = Multiply(_color, context.multiplier);
    if (color.a <= 0.0f || _text.empty()) return;
    const std::shared_ptr<const OverlayImage> image = Render(context.pixelsPerUnit, context.rect.Width());
    if (!image) return;
    const ScreenRect& rect = context.rect;
    const vec2 size{static_cast<float>(image->width), static_cast<float>(image->height)};
    vec2 min;
    switch (_alignX) {
        case TextAlignX::Left:
            min.x = rect.min.x;
            break;
        case TextAlignX::Center:
            min.x = rect.Center().x - size.x * 0.5f;
            break;
        case TextAlignX::Right:
            min.x = rect.max.x - size.x;
            break;
    }
    // Rectangles have y up, so the top edge is at `max.y` and the image's height is taken off it.
    switch (_alignY) {
        case TextAlignY::Top:
            min.y = rect.max.y - size.y;
            break;
        case TextAlignY::Middle:
            min.y = rect.Center().y - size.y * 0.5f;
            break;
        case TextAlignY::Bottom:
            min.y = rect.min.y;
            break;
    }
    min = glm::floor(min + 0.5f);  // whole pixels keep the glyphs sharp
    // The colour itself is in the image; only its alpha and the multiplier's tint apply here.
    if (_edgeImage) {
        // A negative power would lift the alpha above 1, so it is held at 0, which keeps the edges
        // at full strength. With 0.5, an alpha of 0.25 draws them at 0.5.
        const float edgeAlpha = std::pow(color.a, std::max(0.0f, _outlineFade));
        // Added before the fill so that it lies beneath, at the same corner so that the two line
        // up.
        list.AddQuad(_edgeImage, min, min + size,
                     {context.multiplier.r, context.multiplier.g, context.multiplier.b, edgeAlpha});
    }
    list.AddQuad(image, min, min + size,
                 {context.multiplier.r, context.multiplier.g, context.multiplier.b, color.a});
}

}  // namespace platform
