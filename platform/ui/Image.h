// A UI image: a sprite tinted by a colour, or a plain rectangle of the colour, drawn in its object's UI
// rectangle, with a fill amount for images that show only part of themselves (progress bars, timers):
// horizontally from the left or right edge, or radially, sweeping round from the top.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "render/Sprite.h"
#include "ui/UiGraphic.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {

enum class FillMethod { Horizontal, Radial360 };
enum class FillOrigin { Left, Right };

inline auto EnumNames(FillMethod) {
    return std::array<std::pair<FillMethod, const char*>, 2>{
        {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Radial360, "Radial360"}}};
}
inline auto EnumNames(FillOrigin) {
    return std::array<std::pair<FillOrigin, const char*>, 2>{{{FillOrigin::Left, "Left"}, {FillOrigin::Right, "Right"}}};
}

class Image : public UiGraphic {
    RW_TYPE_NAME("platform.Image");

    Image() : UiGraphic(true) {}

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Empty: a plain rectangle in the colour.
    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = std::move(sprite); }

    // The shown fraction, in [0, 1].
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // The edge a horizontal fill grows from.
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    // The direction a radial fill sweeps in from the top.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    // Sizes the object's UI rectangle to the sprite's rectangle in pixels (one canvas unit per pixel)
    // and joins its anchors; nothing without a sprite or a rectangle.
    void SetNativeSize();

    // The triangles of the image filling `rect`, in `color`, appended to `out` (three per triangle).
    void BuildMesh(const ScreenRect& rect, const Color& color, std::vector<OverlayVertex>& out) const;

    void Draw(OverlayList& list, const GraphicDrawContext& context) override;

    static void Describe(StructFields<Image>& fields) {
        DescribeGraphic(fields);
        fields.Field("sprite", &Image::_sprite)
            .Field("fillAmount", &Image::_fillAmount)
            .Field("fillMethod", &Image::_fillMethod)
            .Field("fillOrigin", &Image::_fillOrigin)
            .Field("fillClockwise", &Image::_fillClockwise);
    }

private:
    Ref<Sprite> _sprite;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    bool _fillClockwise = true;
    std::vector<OverlayVertex> _scratch;
};

}  // namespace platform
