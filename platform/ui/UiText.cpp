#include "ui/UiText.h"

#include "ui/UiShapes.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

std::string& DefaultFontPathSetting() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return path;
}

// Open fonts by file and pixel size, and SDL_ttf itself, for the life of the process.
class FontCache {
public:
    static FontCache& Get() {
        static FontCache cache;
        return cache;
    }

    TTF_Font* Font(const std::string& path, int pixelSize) {
        auto key = std::make_pair(path, pixelSize);
        if (auto found = _fonts.find(key); found != _fonts.end()) return found->second;
        if (!std::filesystem::exists(path)) {
            throw std::runtime_error("UiText: font file \"" + path +
                                     "\" not found (install fonts-dejavu-core or set UiText::SetDefaultFontPath)");
        }
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) throw std::runtime_error("UiText: cannot open font \"" + path + "\": " + TTF_GetError());
        _fonts.emplace(key, font);
        return font;
    }

private:
    FontCache() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            throw std::runtime_error(std::string("UiText: SDL_ttf failed to start: ") + TTF_GetError());
        }
    }
    ~FontCache() {
        for (auto& [key, font] : _fonts) TTF_CloseFont(font);
        TTF_Quit();
    }

    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

// Coverage in [0, 1], row by row from the top.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Mask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f) {}
    float& At(int x, int y) { return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    float Get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Renders one line white and adds its coverage to `mask` at (x, y).
void StampLine(TTF_Font* font, const std::string& line, Mask& mask, int x, int y) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) throw std::runtime_error(std::string("UiText: cannot render text: ") + TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) throw std::runtime_error(std::string("UiText: cannot convert text pixels: ") + SDL_GetError());
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        for (int column = 0; column < rgba->w; ++column) {
            const int tx = x + column;
            const int ty = y + row;
            if (tx < 0 || ty < 0 || tx >= mask.width || ty >= mask.height) continue;
            const float alpha = pixels[row * rgba->pitch + column * 4 + 3] / 255.0f;
            mask.At(tx, ty) = std::max(mask.At(tx, ty), alpha);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

Mask Dilate(const Mask& source, int radius) {
    Mask result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            float best = 0.0f;
            for (int dy = -radius; dy <= radius && best < 1.0f; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > radius * radius) continue;
                    best = std::max(best, source.Get(x + dx, y + dy));
                }
            }
            result.At(x, y) = best;
        }
    }
    return result;
}

// Straight-alpha "over": a layer of `color` with coverage `coverage` on top of `dst`.
void Over(float* dst, const Color& color, float coverage) {
    const float srcA = color.a * coverage;
    if (srcA <= 0.0f) return;
    const float outA = srcA + dst[3] * (1.0f - srcA);
    for (int c = 0; c < 3; ++c) {
        const float src = c == 0 ? color.r : (c == 1 ? color.g : color.b);
        dst[c] = (src * srcA + dst[c] * dst[3] * (1.0f - srcA)) / outA;
    }
    dst[3] = outA;
}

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
std::vector<int> LineWidths(TTF_Font* font, const std::vector<std::string>& lines) {
    std::vector<int> widths;
    for (const std::string& line : lines) {
        int w = 0;
        int h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
        widths.push_back(w);
    }
    return widths;
}

struct RenderedText {
    std::shared_ptr<OverlayImage> image;  // everything, or the fill alone when the edges are apart
    std::shared_ptr<OverlayImage> edges;  // the outline and shadow, when apart
};

std::shared_ptr<OverlayImage> NewImage(int width, int height) {
    auto image = std::make_shared<OverlayImage>();
    image->width = width;
    image->height = height;
    image->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    image->version = UiShapes::NextImageVersion();
    return image;
}

void Store(OverlayImage& image, int x, int y, const float* pixel) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c) {
        image.rgba[at + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f));
    }
}

RenderedText RenderText(const UiText::RenderKey& key) {
    TTF_Font* font = FontCache::Get().Font(key.fontPath, key.pixelSize);
    const std::vector<std::string> lines = SplitLines(key.text);
    const std::vector<int> widths = LineWidths(font, lines);
    const int textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int lineSkip = TTF_FontLineSkip(font);
    const int textHeight = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    if (textWidth <= 0 || textHeight <= 0) return {};

    const int outline = key.outlinePixels;
    const int width = textWidth + 2 * outline + std::abs(key.shadowX);
    const int height = textHeight + 2 * outline + std::abs(key.shadowY);
    const int originX = outline + std::max(0, -key.shadowX);
    const int originY = outline + std::max(0, -key.shadowY);

    Mask text(width, height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        int x = originX;
        if (key.alignX == TextAlignX::Center) x += (textWidth - widths[i]) / 2;
        if (key.alignX == TextAlignX::Right) x += textWidth - widths[i];
        StampLine(font, lines[i], text, x, originY + static_cast<int>(i) * lineSkip);
    }
    const Mask outlined = outline > 0 ? Dilate(text, outline) : text;
    const bool shadow = key.shadowX != 0 || key.shadowY != 0;

    RenderedText rendered;
    rendered.image = NewImage(width, height);
    const bool apart = key.splitEdges && (shadow || outline > 0);
    if (apart) rendered.edges = NewImage(width, height);
    const Color textColor{key.r, key.g, key.b, 1.0f};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float pixel[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            if (shadow) Over(pixel, key.shadowColor, outlined.Get(x - key.shadowX, y - key.shadowY));
            if (outline > 0) Over(pixel, key.outlineColor, outlined.Get(x, y));
            if (apart) {
                // Drawn one over the other, the two images give the same pixels as the one would.
                Store(*rendered.edges, x, y, pixel);
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0.0f;
            }
            Over(pixel, textColor, text.Get(x, y));
            Store(*rendered.image, x, y, pixel);
        }
    }
    return rendered;
}

}  // namespace

UiText::Coverage UiText::TextCoverage(const std::string& text, int pixelSize, int outline, const std::string& fontPath) {
    TTF_Font* font = FontCache::Get().Font(fontPath.empty() ? DefaultFontPath() : fontPath, std::max(1, pixelSize));
    const std::vector<std::string> lines = SplitLines(text);
    const std::vector<int> widths = LineWidths(font, lines);
    const int textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int lineSkip = TTF_FontLineSkip(font);
    const int textHeight = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    if (textWidth <= 0 || textHeight <= 0) return {};
    Mask glyphs(textWidth, textHeight);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty()) StampLine(font, lines[i], glyphs, (textWidth - widths[i]) / 2, static_cast<int>(i) * lineSkip);
    }
    // The ink's bounds.
    int minX = textWidth, minY = textHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < textHeight; ++y) {
        for (int x = 0; x < textWidth; ++x) {
            if (glyphs.Get(x, y) <= 0.0f) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    const int pad = std::max(0, outline);
    Mask cropped(maxX - minX + 1 + 2 * pad, maxY - minY + 1 + 2 * pad);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) cropped.At(x - minX + pad, y - minY + pad) = glyphs.Get(x, y);
    }
    Coverage coverage;
    coverage.width = cropped.width;
    coverage.height = cropped.height;
    coverage.outer = pad > 0 ? Dilate(cropped, pad).values : cropped.values;
    coverage.fill = std::move(cropped.values);
    return coverage;
}

const std::string& UiText::DefaultFontPath() { return DefaultFontPathSetting(); }
void UiText::SetDefaultFontPath(std::string path) { DefaultFontPathSetting() = std::move(path); }

int UiText::FittedPixelSize(const std::string& fontPath, int nominalPixels, float fitWidth, int extraPixels) {
    const int widthPixels = static_cast<int>(std::floor(std::min(fitWidth, 1.0e6f)));
    if (_fit.fittedPixels > 0 && _fit.nominalPixels == nominalPixels && _fit.widthPixels == widthPixels &&
        _fit.extraPixels == extraPixels && _fit.text == _text && _fit.fontPath == fontPath) {
        return _fit.fittedPixels;
    }
    const std::vector<std::string> lines = SplitLines(_text);
    int size = nominalPixels;
    // Each try goes straight to the size the last one's width asks for; glyphs do not scale exactly
    // with the size, so a few tries may be needed.
    for (int tries = 0; tries < 16 && size > 1; ++tries) {
        const std::vector<int> widths = LineWidths(FontCache::Get().Font(fontPath, size), lines);
        const int width = (widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end())) + extraPixels;
        if (width <= widthPixels) break;
        const int wanted = static_cast<int>(std::floor(static_cast<float>(size) * static_cast<float>(widthPixels - extraPixels) /
                                                       static_cast<float>(std::max(1, width - extraPixels))));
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
    if (key.outlinePixels > 0) key.outlineColor = _outlineColor;
    key.shadowX = static_cast<int>(std::lround(_shadowOffset.x * pixelsPerUnit.x));
    key.shadowY = -static_cast<int>(std::lround(_shadowOffset.y * pixelsPerUnit.y));  // image rows run down
    if (key.shadowX != 0 || key.shadowY != 0) key.shadowColor = _shadowColor;
    key.splitEdges = _outlineFade != 1.0f;
    if (_bestFit && fitWidth > 0.0f && !_text.empty()) {
        key.pixelSize = FittedPixelSize(key.fontPath, key.pixelSize, fitWidth, 2 * key.outlinePixels + std::abs(key.shadowX));
    }
    if (_rendered && key == _renderedKey) return _image;

    RenderedText rendered = _text.empty() ? RenderedText{} : RenderText(key);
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
        case TextAlignX::Left: min.x = rect.min.x; break;
        case TextAlignX::Center: min.x = rect.Center().x - size.x * 0.5f; break;
        case TextAlignX::Right: min.x = rect.max.x - size.x; break;
    }
    switch (_alignY) {
        case TextAlignY::Top: min.y = rect.max.y - size.y; break;
        case TextAlignY::Middle: min.y = rect.Center().y - size.y * 0.5f; break;
        case TextAlignY::Bottom: min.y = rect.min.y; break;
    }
    min = glm::floor(min + 0.5f);  // whole pixels keep the glyphs sharp
    // The colour itself is in the image; only its alpha and the multiplier's tint apply here.
    if (_edgeImage) {
        const float edgeAlpha = std::pow(color.a, std::max(0.0f, _outlineFade));
        list.AddQuad(_edgeImage, min, min + size, {context.multiplier.r, context.multiplier.g, context.multiplier.b, edgeAlpha});
    }
    list.AddQuad(image, min, min + size, {context.multiplier.r, context.multiplier.g, context.multiplier.b, color.a});
}

}  // namespace platform
