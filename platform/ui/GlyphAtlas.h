// The glyph atlas: every glyph of a font at a pixel size, rasterised once by SDL2_ttf and kept, as its
// coverage and that coverage grown by an outline width. Lines of text are composed from these, placed
// as SDL2_ttf places them in a line, so a label that changes its text (a count counting up) rasterises
// only glyphs it never showed before. The images kept are bounded in bytes: past the bound, those
// used longest ago go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

// Coverage in 255ths, row by row from the top.
struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    CoverageMask() = default;
    CoverageMask(int w, int h)
        : width(w), height(h), values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
    std::uint8_t& At(int x, int y) {
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint8_t Get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // The larger of this and `source` placed with its upper left corner at (x, y), pixel by pixel.
    void MaxWith(const CoverageMask& source, int x, int y);
};

// `source` grown by a disc of `radius` pixels (each pixel takes the largest value within it).
CoverageMask Dilate(const CoverageMask& source, int radius);

class GlyphAtlas {
public:
    // What the process's atlas keeps at most. Forty seconds of a game keep about 3 MB of glyphs at their
    // sizes, outlines included; the bound is for ever new sizes (a window resized again and again) and
    // ever new letters (the player's own songs' titles).
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{6} << 20;

    explicit GlyphAtlas(std::size_t budgetBytes = kDefaultBudgetBytes) : _budgetBytes(budgetBytes) {}
    // The atlas of the process.
    static GlyphAtlas& Shared();

    // The font's line height, line skip and a line's width in pixels, as SDL2_ttf measures them.
    // Throws std::runtime_error naming the file when the font cannot be loaded.
    int FontHeight(const std::string& fontPath, int pixelSize);
    int LineSkip(const std::string& fontPath, int pixelSize);
    int LineWidth(const std::string& fontPath, int pixelSize, std::string_view line);

    // Adds the coverage of one line of UTF-8 text with its top left corner at (x, y) to `fill`, and, when
    // `outlined` is given, the coverage grown by `outline` pixels to it (at the same place). Within the
    // line, glyphs that overlap combine as SDL2_ttf combines them (their bits or'ed); the line joins
    // what `fill` holds by the larger value.
    void StampLine(const std::string& fontPath, int pixelSize, std::string_view line, int x, int y,
                   CoverageMask& fill, CoverageMask* outlined = nullptr, int outline = 0);

    // How many glyph images were rasterised so far (a glyph at a size, and each outline of it).
    int RasterisedCount() const { return _rasterised; }
    // The bytes of the glyph images kept: at most the budget, but for the glyphs of the line composed
    // last, which are kept whole while it is composed.
    std::size_t KeptBytes() const { return _keptBytes; }

private:
    struct Glyph {
        CoverageMask coverage;  // as SDL2_ttf draws the glyph alone, as high as the font
        int left = 0;           // where that image lies from the pen, in pixels (negative overhangs)
        int advance = 0;
        std::map<int, CoverageMask>
            outlined;  // by outline width: the coverage grown, `width` larger each way
        std::uint64_t lastLine = 0;  // the line that used it last
    };
    Glyph& Find(const std::string& fontPath, int pixelSize, char32_t codepoint);
    // Lets the glyphs used longest ago go until what is kept is within three quarters of the budget.
    // Only between lines: a line holds its glyphs while it is composed.
    void KeepWithinBudget();

    std::map<std::tuple<std::string, int, char32_t>, std::unique_ptr<Glyph>> _glyphs;
    std::size_t _budgetBytes;
    std::size_t _keptBytes = 0;
    std::uint64_t _lines = 0;  // lines composed so far
    int _rasterised = 0;
    CoverageMask _line;  // StampLine's, kept for its capacity
    struct Overlap {
        int x;
        int y;
        std::uint8_t value;
    };
    std::vector<Overlap> _overlaps;
};

// The Unicode code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace platform
