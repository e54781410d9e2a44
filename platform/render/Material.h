// A render material: how a surface is shaded (lit, unlit, transparent or water) and its colours.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"

namespace platform {

enum class ShadingKind { Lit, Unlit, Transparent, Water };

inline auto EnumNames(ShadingKind) {
    static constexpr std::pair<ShadingKind, std::string_view> names[] = {
        {ShadingKind::Lit, "Lit"}, {ShadingKind::Unlit, "Unlit"}, {ShadingKind::Transparent, "Transparent"},
        {ShadingKind::Water, "Water"}};
    return std::span(names);
}

class Material : public DataAsset {
    RW_TYPE_NAME("platform.Material");

public:
    ShadingKind Shading() const { return _shading; }
    void SetShading(ShadingKind shading) { _shading = shading; }
    const Color& MainColor() const { return _color; }
    // A second colour: the deep water under the foam, the dark side of a gradient.
    const Color& SecondColor() const { return _secondColor; }
    // Texture coordinates per second, for surfaces that flow.
    const vec2& Flow() const { return _flow; }
    // Repeats of the surface pattern across the texture coordinates (water stripes and ripples).
    const vec2& Tiling() const { return _tiling; }
    // The width of the foam along the two long edges (texture x near 0 and 1), for water in a channel.
    float EdgeFoam() const { return _edgeFoam; }

    static void Describe(StructFields<Material>& fields) {
        fields.Field("shading", &Material::_shading)
            .Field("color", &Material::_color)
            .Field("secondColor", &Material::_secondColor)
            .Field("flow", &Material::_flow)
            .Field("tiling", &Material::_tiling)
            .Field("edgeFoam", &Material::_edgeFoam);
    }

private:
    ShadingKind _shading = ShadingKind::Lit;
    Color _color = Color::White();
    Color _secondColor = Color::White();
    vec2 _flow{0.0f};
    vec2 _tiling{1.0f};
    float _edgeFoam = 0.0f;
};

}  // namespace platform
