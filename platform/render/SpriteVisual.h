// A 2D sprite drawn in the scene at its object's transform, tinted by a colour. It holds what to draw;
// the renderer draws it.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "render/Sprite.h"
#include "scene/Component.h"

namespace platform {

class SpriteVisual : public Component {
    RW_TYPE_NAME("platform.SpriteVisual");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = std::move(sprite); }

    static void Describe(StructFields<SpriteVisual>& fields) {
        fields.Field("color", &SpriteVisual::_color).Field("sprite", &SpriteVisual::_sprite);
    }

private:
    Color _color = Color::White();
    Ref<Sprite> _sprite;
};

}  // namespace platform
