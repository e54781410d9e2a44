// A tiny block font for the frame statistics: digits, a few capitals and punctuation drawn as 3x5
// squares into an overlay list, so the renderer needs no font of its own.
#pragma once

#include "core/Color.h"
#include "render/Overlay.h"

#include <string_view>

namespace platform::pixelfont {

// The 3x5 pattern of a character, five rows from the top, three bits per row (4 = left); empty for a
// character the font lacks (drawn as a space).
const unsigned char* Glyph(char c);
// Adds `text` with its lower-left corner at `origin` (pixels), `pixel` pixels per square; returns the
// number of squares added.
int AddText(OverlayList& list, std::string_view text, vec2 origin, float pixel, const Color& color);
// The width of `text` in pixels.
float TextWidth(std::string_view text, float pixel);

}  // namespace platform::pixelfont
