// Alpha setters for the coloured visuals: a UI image, a 2D sprite drawn in the scene and a 3D text
// label. Each replaces the alpha of the visual's colour and keeps red, green and blue.
#pragma once

#include "core/TypeName.h"
#include "render/SpriteVisual.h"
#include "render/TextLabel.h"
#include "ui/Image.h"

namespace Halcor {

struct ImageExtensions {
    RW_TYPE_NAME("Halcor.ImageExtensions");

    static void SetAlpha(platform::Image& image, float alpha) {
        platform::Color color = image.GetColor();
        color.a = alpha;
        image.SetColor(color);
    }
};

struct SpriteVisualExtensions {
    RW_TYPE_NAME("Halcor.SpriteVisualExtensions");

    static void SetAlpha(platform::SpriteVisual& visual, float alpha) {
        platform::Color color = visual.GetColor();
        color.a = alpha;
        visual.SetColor(color);
    }
};

struct TextLabelExtensions {
    RW_TYPE_NAME("Halcor.TextLabelExtensions");

    static void SetAlpha(platform::TextLabel& label, float alpha) {
        platform::Color color = label.GetColor();
        color.a = alpha;
        label.SetColor(color);
    }
};

}  // namespace Halcor
