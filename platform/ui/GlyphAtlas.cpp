/*
 * Turns a line of UTF-8 text into coverage masks by composing glyph images that are rasterised
 * once and kept. StampLine decodes the text, fetches each glyph through Find, lays the images out
 * along a pen, joins them in a scratch mask and then merges that into the caller's masks by the
 * larger value. Outlines are made from the kept glyphs with Dilate and kept beside them. Fonts
 * come from one process-wide FontCache shared by every atlas, while the scratch buffers belong to
 * the atlas, so calls must not overlap. Old glyphs are dropped only at the start of a line,
 * because the line then holds plain pointers to them.
 */
#include "ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {

std::size_t BytesOf(const CoverageMask& mask) { return mask.values.size(); }

// Open fonts by file and pixel size, and SDL_ttf itself, for the life of the process.
// One open face per font file, set to the pixel size asked for. A face costs SDL2_ttf and FreeType
// half a megabyte or more of tables and caches; labels fitted to their width ask for many sizes, so a
// face per size grew by the dozen. Changing a face's size gives exactly what opening it at that size
// does (SDL2_ttf opens a face and then sets its size).
class FontCache {
public:
    static FontCache& Get() {
        static FontCache cache;
        return cache;
    }

    // The returned face is shared by all sizes of its file, so it has the requested size only
    // until the next call for the same path with another size. Callers therefore ask again before
    // each use rather than keep the pointer. The cache owns the font, and callers must not close
    // it.
    TTF_Font* Font(const std::string& path, int pixelSize) {
        auto found = _fonts.find(path);
        if (found == _fonts.end()) {
            if (!std::filesystem::exists(path)) {
                throw std::runtime_error(
                    "UiText: font file \"" + path +
                    "\" not found (install fonts-dejavu-core or set UiText::SetDefaultFontPath)");
            }
            TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
            if (!font) throw std::runtime_error("UiText: cannot open font \"" + path + "\": " + TTF_GetError());
            return _fonts.emplace(path, Face{font, pixelSize}).first->second.font;
        }
        Face& face = found->second;
        if (face.pixelSize != pixelSize) {
            if (TTF_SetFontSize(face.font, pixelSize) != 0) {
                throw std::runtime_error("UiText: cannot size font \"" + path + "\" to " + std::to_string(pixelSize) +
                                         " pixels: " + TTF_GetError());
            }
            // Recorded only after SDL2_ttf accepted the size, so a failed change is tried again at
            // the next request for it.
            face.pixelSize = pixelSize;
        }
        return face.font;
    }

private:
    struct Face {
        TTF_Font* font;
        int pixelSize;
    };

    FontCache() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            throw std::runtime_error(std::string("UiText: SDL_ttf failed to start: ") + TTF_GetError());
        }
    }
    ~FontCache() {
        // Fonts must be closed while SDL2_ttf is still running, hence before TTF_Quit.
        for (auto& [path, face] : _fonts) TTF_CloseFont(face.font);
        TTF_Quit();
    }

    std::map<std::string, Face> _fonts;
};

// The alpha of an SDL surface as coverage, as the old line stamps read it.
CoverageMask CoverageOf(SDL_Surface* rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    // The function owns `rendered` and frees it before looking at the result, so a failed
    // conversion does not leak it.
    SDL_FreeSurface(rendered);
    if (!rgba) throw std::runtime_error(std::string("UiText: cannot convert text pixels: ") + SDL_GetError());
    CoverageMask mask(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        for (int column = 0; column < rgba->w; ++column) {
            // RGBA32 names the byte order in memory, so alpha is the fourth byte of a pixel on any
            // machine. Rows are stepped by `pitch` because SDL may pad them beyond four bytes per
            // pixel.
            mask.At(column, row) = pixels[row * rgba->pitch + column * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

}  // namespace

void CoverageMask::MaxWith(const CoverageMask& source, int x, int y) {
    // The bounds are in the source's own coordinates and cut away what would fall outside this
    // mask. A source 8 wide placed at x = -3 in a mask 10 wide gives columns 3 to 7, which land on
    // 0 to 4. A source wholly outside gives empty ranges.
    const int firstRow = std::max(0, -y);
    const int lastRow = std::min(source.height, height - y);
    const int firstColumn = std::max(0, -x);
    const int lastColumn = std::min(source.width, width - x);
    for (int row = firstRow; row < lastRow; ++row) {
        const std::uint8_t* from =
            &source.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(source.width)];
        std::uint8_t* to = &values[static_cast<std::size_t>(row + y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)];
        for (int column = firstColumn; column < lastColumn; ++column)
            to[column] = std::max(to[column], from[column]);
    }
}

// The result has the size of the source, so growth past its edges is lost; a caller that wants the
// full outline pads the source by `radius` first. A negative radius counts as 0, which returns the
// source's values unchanged.
CoverageMask Dilate(const CoverageMask& source, int radius) {
    CoverageMask result(source.width, source.height);
    if (source.width <= 0 || source.height <= 0) return result;
    radius = std::max(0, radius);
    const auto w = static_cast<std::size_t>(source.width);
    const std::size_t size = w * static_cast<std::size_t>(source.height);
    // The disc taken row by row: row dy of it spans dx from -reach[|dy|] to reach[|dy|]. `spans[k]` holds
    // each pixel's largest value within k pixels to its left or right, grown from spans[k - 1].
    std::vector<int> reach(static_cast<std::size_t>(radius) + 1);
    for (int dy = 0; dy <= radius; ++dy) {
        // Finds the widest whole dx still inside the disc on this row. For radius 2 the reaches
        // are 2, 1 and 0 for dy of 0, 1 and 2.
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
        reach[static_cast<std::size_t>(dy)] = dx;
    }
    std::vector<std::vector<std::uint8_t>> spans(static_cast<std::size_t>(radius) + 1);
    spans[0] = source.values;
    for (int k = 1; k <= radius; ++k) {
        const std::vector<std::uint8_t>& previous = spans[static_cast<std::size_t>(k - 1)];
        std::vector<std::uint8_t>& span = spans[static_cast<std::size_t>(k)];
        // Starting from the narrower span, only the two pixels exactly k away are new, and they
        // are read from the untouched source.
        span = previous;
        for (std::size_t row = 0; row < size; row += w) {
            const std::uint8_t* from = &source.values[row];
            std::uint8_t* to = &span[row];
            // The two sides in loops of their own, without a test per pixel, so that they run on whole
            // vectors of pixels.
            for (int x = k; x < source.width; ++x) to[x] = std::max(to[x], from[x - k]);
            for (int x = 0; x + k < source.width; ++x) to[x] = std::max(to[x], from[x + k]);
        }
    }
    // Each output row takes the largest of the rows above and below it, using for each the span as
    // wide as the disc is at that distance. The work per pixel thus grows with the radius, not
    // with the area of the disc.
    for (int y = 0; y < source.height; ++y) {
        std::uint8_t* to = &result.values[static_cast<std::size_t>(y) * w];
        for (int dy = -radius; dy <= radius; ++dy) {
            const int row = y + dy;
            if (row < 0 || row >= source.height) continue;
            const std::uint8_t* from =
                &spans[static_cast<std::size_t>(reach[static_cast<std::size_t>(std::abs(dy))])]
                      [static_cast<std::size_t>(row) * w];
            for (std::size_t x = 0; x < w; ++x) to[x] = std::max(to[x], from[x]);
        }
    }
    return result;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codepoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        char32_t codepoint = extra == 0   ? lead
                             : extra == 1 ? lead & 0x1F
                             : extra == 2 ? lead & 0x0F
                                          : lead & 0x07;
        ++i;
        // The test for -1 comes first, since casting it to an unsigned size would wrap. A sequence
        // cut off by the end of the text is invalid too.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) <= text.size();
        for (int k = 0; valid && k < extra; ++k, ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80) valid = false;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 shifted by
            // six joined with 29 hex gives E9, the letter é.
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        codepoints.push_back(valid ? codepoint : U'\uFFFD');
    }
    return codepoints;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

int GlyphAtlas::FontHeight(const std::string& fontPath, int pixelSize) {
    return TTF_FontHeight(FontCache::Get().Font(fontPath, pixelSize));
}

int GlyphAtlas::LineSkip(const std::string& fontPath, int pixelSize) {
    return TTF_FontLineSkip(FontCache::Get().Font(fontPath, pixelSize));
}

int GlyphAtlas::LineWidth(const std::string& fontPath, int pixelSize, std::string_view line) {
    // An empty line returns before the font is touched, so it never reports a missing file.
    if (line.empty()) return 0;
    // SDL2_ttf wants a terminated string, which a string_view does not promise.
    const std::string text(line);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(FontCache::Get().Font(fontPath, pixelSize), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Returns the kept glyph or rasterises it now, marking it as used by the current line either way.
// The reference stays good until KeepWithinBudget erases the glyph, as adding others to the map
// does not move it.
GlyphAtlas::Glyph& GlyphAtlas::Find(const std::string& fontPath, int pixelSize, char32_t codepoint) {
    auto key = std::make_tuple(fontPath, pixelSize, codepoint);
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        found->second->lastLine = _lines;
        return *found->second;
    }
    TTF_Font* font = FontCache::Get().Font(fontPath, pixelSize);
    auto glyph = std::make_unique<Glyph>();
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY,
                           &glyph->advance) != 0) {
        glyph->advance = 0;
    }
    // A line places each glyph image at its pen position, moved left by an overhang.
    glyph->left = std::min(0, minX);
    // A glyph that cannot be rendered is kept with an empty mask, so it is not tried again on
    // every line, and its advance still moves the pen.
    if (SDL_Surface* rendered =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255})) {
        glyph->coverage = CoverageOf(rendered);
    }
    ++_rasterised;
    glyph->lastLine = _lines;
    _keptBytes += BytesOf(glyph->coverage);
    return *_glyphs.emplace(std::move(key), std::move(glyph)).first->second;
}

void GlyphAtlas::KeepWithinBudget() {
    if (_keptBytes <= _budgetBytes) return;
    std::vector<std::pair<std::uint64_t, decltype(_glyphs)::iterator>> byAge;
    byAge.reserve(_glyphs.size());
    for (auto it = _glyphs.begin(); it != _glyphs.end(); ++it) byAge.emplace_back(it->second->lastLine, it);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Going down to three quarters leaves room for new glyphs, so the sort does not run again on
    // each following line. The default budget of 6291456 bytes is cut to 4718592.
    const std::size_t target = _budgetBytes / 4 * 3;
    for (const auto& [lastLine, it] : byAge) {
        if (_keptBytes <= target) break;
        const Glyph& glyph = *it->second;
        _keptBytes -= BytesOf(glyph.coverage);
        // Outlines go with their glyph, so their bytes must be taken off as well, before the erase
        // destroys them. Erasing one map entry leaves the other iterators in `byAge` valid.
        for (const auto& [width, mask] : glyph.outlined) _keptBytes -= BytesOf(mask);
        _glyphs.erase(it);
    }
}

void GlyphAtlas::StampLine(const std::string& fontPath, int pixelSize, std::string_view line, int x, int y,
                           CoverageMask& fill, CoverageMask* outlined, int outline) {
    const std::vector<char32_t> codepoints = DecodeUtf8(line);
    if (codepoints.empty()) return;
    // Must come before the first Find: evicting later would leave dangling pointers in `glyphs`.
    // What this line adds beyond the budget is dealt with at the next one.
    KeepWithinBudget();
    ++_lines;
    // The glyphs first, as SDL2_ttf lays out a line: each image at its pen position less its overhang,
    // the line's own image starting at the first glyph's.
    std::vector<Glyph*> glyphs;
    std::vector<int> places;
    int pen = 0;
    int start = 0;
    int right = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        Glyph& glyph = Find(fontPath, pixelSize, codepoints[i]);
        if (i == 0) start = glyph.left;
        // With a first glyph of left -2 and advance 10, `start` is -2 and the first image lands at
        // 0; a second glyph with left 0 lands at 12.
        places.push_back(pen - start + glyph.left);
        right = std::max(right, places.back() + glyph.coverage.width);
        glyphs.push_back(&glyph);
        pen += glyph.advance;
    }
    // Glyphs or'ed together in the line's own image, remembering where two met and the or gave more
    // than either: the outline must grow those pixels too.
    CoverageMask& lineMask = _line;
    lineMask.width = right;
    lineMask.height = 0;
    for (const Glyph* glyph : glyphs) lineMask.height = std::max(lineMask.height, glyph->coverage.height);
    lineMask.values.assign(
        static_cast<std::size_t>(lineMask.width) * static_cast<std::size_t>(lineMask.height), 0);
    _overlaps.clear();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const CoverageMask& coverage = glyphs[i]->coverage;
        for (int row = 0; row < coverage.height; ++row) {
            for (int column = 0; column < coverage.width; ++column) {
                const std::uint8_t value =
                    coverage.values[static_cast<std::size_t>(row * coverage.width + column)];
                if (value == 0) continue;
                std::uint8_t& to = lineMask.At(places[i] + column, row);
                const auto joined = static_cast<std::uint8_t>(to | value);
                // For example 80 hex and 40 hex join to C0, more than either, and are recorded. 80
                // and C0 give just C0, which the second glyph's own outline already spreads.
                if (to != 0 && joined > std::max(to, value))
                    _overlaps.push_back({places[i] + column, row, joined});
                to = joined;
            }
        }
    }
    fill.MaxWith(lineMask, x, y);
    if (!outlined) return;
    if (outline <= 0) {
        outlined->MaxWith(lineMask, x, y);
        return;
    }
    // Growing the larger of two masks equals taking the larger of the two grown masks, so the
    // outline can be built from each glyph's kept one. Only the recorded overlaps break that rule.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& glyph = *glyphs[i];
        auto found = glyph.outlined.find(outline);
        if (found == glyph.outlined.end()) {
            // The margin gives Dilate room to grow on all sides: a 10 by 20 glyph with outline 3
            // becomes 16 by 26. Stamping it `outline` pixels further left and up puts it back over
            // the fill.
            CoverageMask padded(glyph.coverage.width + 2 * outline, glyph.coverage.height + 2 * outline);
            padded.MaxWith(glyph.coverage, outline, outline);
            found = glyph.outlined.emplace(outline, Dilate(padded, outline)).first;
            _keptBytes += BytesOf(found->second);
            ++_rasterised;
        }
        outlined->MaxWith(found->second, x + places[i] - outline, y - outline);
    }
    // Spreads each overlap's joined value over the same disc that Dilate uses, clipped here
    // because At does no bounds check.
    for (const Overlap& overlap : _overlaps) {
        for (int dy = -outline; dy <= outline; ++dy) {
            for (int dx = -outline; dx <= outline; ++dx) {
                if (dx * dx + dy * dy > outline * outline) continue;
                const int px = x + overlap.x + dx;
                const int py = y + overlap.y + dy;
                if (px < 0 || py < 0 || px >= outlined->width || py >= outlined->height) continue;
                std::uint8_t& to = outlined->At(px, py);
                to = std::max(to, overlap.value);
            }
        }
    }
}

}  // namespace platform
