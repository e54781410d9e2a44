// A text label drawn in the 3D scene at its object's transform, in one colour. It holds what to draw;
// the renderer lays out and draws the text.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "scene/Component.h"

#include <string>

namespace platform {

class TextLabel : public Component {
    RW_TYPE_NAME("platform.TextLabel");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    static void Describe(StructFields<TextLabel>& fields) {
        fields.Field("text", &TextLabel::_text).Field("color", &TextLabel::_color);
    }

private:
    std::string _text;
    Color _color = Color::White();
};

}  // namespace platform
