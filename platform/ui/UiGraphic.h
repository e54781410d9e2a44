// The base of everything the UI draws in a rectangle (images, text): a colour and whether the element
// takes pointer events (is a raycast target).
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "render/Overlay.h"
#include "scene/Component.h"
#include "ui/LayoutChanges.h"
#include "ui/ScreenRect.h"

namespace platform {

// What drawing one graphic needs beyond the graphic itself.
struct GraphicDrawContext {
    ScreenRect rect;           // the element's rectangle, in pixels
    Color multiplier;          // group alpha and button tint, multiplied into the graphic's colour
    vec2 pixelsPerUnit{1.0f};  // screen pixels per canvas unit at the element
};

class UiGraphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) {
        if (target != _raycastTarget) LayoutChanges::Tree();
        _raycastTarget = target;
    }

    // Appends this graphic's triangles to `list`.
    virtual void Draw(OverlayList& list, const GraphicDrawContext& context) = 0;

protected:
    // The base fields, for the Describe of a graphic type S.
    template <typename S>
    static void DescribeGraphic(StructFields<S>& fields) {
        fields.Field("color", static_cast<Color S::*>(&UiGraphic::_color))
            .Field("raycastTarget", static_cast<bool S::*>(&UiGraphic::_raycastTarget));
    }

    explicit UiGraphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

    Color _color = Color::White();
    bool _raycastTarget;
};

inline Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace platform
