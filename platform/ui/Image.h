// A UI image: a sprite tinted by a colour, drawn in its object's UI rectangle, with a fill amount for
// images that show only part of themselves (progress bars, timers).
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "render/Sprite.h"
#include "scene/Component.h"

#include <algorithm>

namespace platform {

class Image : public Component {
    RW_TYPE_NAME("platform.Image");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    // Empty: a plain rectangle in the colour.
    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = std::move(sprite); }

    // The shown fraction, in [0, 1].
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

    static void Describe(StructFields<Image>& fields) {
        fields.Field("color", &Image::_color)
            .Field("sprite", &Image::_sprite)
            .Field("fillAmount", &Image::_fillAmount);
    }

private:
    Color _color = Color::White();
    Ref<Sprite> _sprite;
    float _fillAmount = 1.0f;
};

}  // namespace platform
