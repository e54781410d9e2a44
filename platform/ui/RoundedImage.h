// A UI graphic that draws its rectangle in its colour with rounded corners: the corners' radius is in
// canvas units, and the corners come from one anti-aliased shape image (UiShapes) stretched over nine
// patches, so any size and any scale share the same few images.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "ui/UiGraphic.h"

#include <memory>
#include <vector>

namespace platform {

class RoundedImage : public UiGraphic {
    RW_TYPE_NAME("platform.RoundedImage");

    RoundedImage() : UiGraphic(true) {}

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The corners' radius in canvas units; at most half the rectangle's shorter side is used.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    // The triangles of the rounded rectangle filling `rect` with corners of `radiusPixels` (at most half
    // the shorter side), in `color`, appended to `out` (three per triangle). Returns the corner image
    // they are mapped onto.
    static const std::shared_ptr<const OverlayImage>& BuildMesh(const ScreenRect& rect, float radiusPixels,
                                                                const Color& color, std::vector<OverlayVertex>& out);
    // The shape image for corners of about `radiusPixels`: a rounded square whose corner radius is the
    // next power of two up (4 to 256 pixels), so a corner is never drawn from fewer than half its pixels.
    static const std::shared_ptr<const OverlayImage>& CornerImage(float radiusPixels);

    void Draw(OverlayList& list, const GraphicDrawContext& context) override;

    static void Describe(StructFields<RoundedImage>& fields) {
        DescribeGraphic(fields);
        fields.Field("radius", &RoundedImage::_radius);
    }

private:
    float _radius = 24.0f;
    std::vector<OverlayVertex> _scratch;
};

}  // namespace platform
