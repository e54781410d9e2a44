// Changes to a colour in place: a random bright colour from the shared pseudo-random source, or one
// channel (or all four) replaced.
#pragma once

#include "core/Color.h"
#include "core/TypeName.h"

namespace Halcor {

struct ColorExtensions {
    RW_TYPE_NAME("Halcor.ColorExtensions");
    using Color = platform::Color;

    // Red, green and blue from a uniform random point on the unit sphere times 3, each clamped to
    // [minClamp, 1]; alpha as given. A minClamp above 1 makes the channel minClamp wherever the point's
    // component is below it, and 1 elsewhere.
    static void MakeRandomColor(Color& color, float minClamp = 0.5f, float alpha = 1.0f);

    static void SetAlpha(Color& color, float alpha) { color.a = alpha; }
    static void SetRed(Color& color, float red) { color.r = red; }
    static void SetGreen(Color& color, float green) { color.g = green; }
    static void SetBlue(Color& color, float blue) { color.b = blue; }
    // Despite its name, replaces all four channels.
    static void SetGreen(Color& color, float r, float g, float b, float a) { color = Color{r, g, b, a}; }
};

}  // namespace Halcor
