/*
 * Turns text into small coloured squares in an overlay list. AddText looks each character up in a
 * fixed table of bit rows and adds one quad per set bit. TextWidth works from the character count
 * alone, so it matches the drawn text only while both use the same advance.
 */
#include "render/PixelFont.h"

#include <cctype>

namespace platform::pixelfont {
namespace {

struct Entry {
    char c;
    unsigned char rows[5];
};

constexpr Entry kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}},
    {'-', {0, 0, 7, 0, 0}}, {'/', {1, 1, 2, 4, 4}}, {'A', {7, 5, 7, 5, 5}}, {'C', {7, 4, 4, 4, 7}},
    {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 7, 4, 7}}, {'F', {7, 4, 7, 4, 4}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'P', {7, 5, 7, 4, 4}}, {'R', {7, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}},
    {'T', {7, 2, 2, 2, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
};

constexpr float kAdvance = 4.0f;  // three squares and a gap

}  // namespace

const unsigned char* Glyph(char c) {
    // The table holds capitals only, so lower case is folded first; toupper needs the unsigned
    // value, as negative ones are undefined.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Entry& entry : kGlyphs) {
        if (entry.c == upper) return entry.rows;
    }
    return nullptr;
}

int AddText(OverlayList& list, std::string_view text, vec2 origin, float pixel, const Color& color) {
    int squares = 0;
    float x = origin.x;
    for (char c : text) {
        if (const unsigned char* rows = Glyph(c)) {
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 3; ++column) {
                    // Columns 0, 1 and 2 test the bits 4, 2 and 1, so a row of 6 fills the left
                    // two squares.
                    if (!(rows[row] & (4 >> column))) continue;
                    // Rows are stored from the top but y grows upwards, so row 0 lands four
                    // squares above the origin.
                    vec2 min{x + static_cast<float>(column) * pixel, origin.y + static_cast<float>(4 - row) * pixel};
                    list.AddQuad(nullptr, min, min + vec2(pixel), color);
                    ++squares;
                }
            }
        }
        x += kAdvance * pixel;
    }
    return squares;
}

float TextWidth(std::string_view text, float pixel) {
    if (text.empty()) return 0.0f;
    // Takes off the gap after the last character: 3 characters at 2 pixels per square give (12 -
    // 1) * 2 = 22.
    return (kAdvance * static_cast<float>(text.size()) - 1.0f) * pixel;
}

}  // namespace platform::pixelfont
