// A render material: how a surface is shaded (lit, unlit, transparent or water), its colours, and the
// tag replacement shaders pick surfaces by.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"

#include <string_view>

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
    // How far, in world units, the foam reaches from where water meets an upright surface (a third of it
    // along a surface that lies flat in the water); 0: none. Water with contact foam samples the main
    // camera's depth texture and the normals texture.
    float ContactFoam() const { return _contactFoam; }
    void SetContactFoam(float reach) { _contactFoam = reach; }
    bool SamplesSceneTextures() const { return _shading == ShadingKind::Water && _contactFoam > 0.0f; }
    // Water whose ripple noise is worked out per vertex rather than per pixel: far cheaper, and alike on
    // a mesh with a vertex every metre or so.
    bool VertexRipples() const { return _vertexRipples; }

    // The "RenderType" tag: "Opaque" for lit and unlit surfaces, "Water", "Transparent".
    std::string_view RenderType() const {
        switch (_shading) {
            case ShadingKind::Water: return "Water";
            case ShadingKind::Transparent: return "Transparent";
            default: return "Opaque";
        }
    }

    static void Describe(StructFields<Material>& fields) {
        fields.Field("shading", &Material::_shading)
            .Field("color", &Material::_color)
            .Field("secondColor", &Material::_secondColor)
            .Field("flow", &Material::_flow)
            .Field("tiling", &Material::_tiling)
            .Field("edgeFoam", &Material::_edgeFoam)
            .Field("contactFoam", &Material::_contactFoam)
            .Field("vertexRipples", &Material::_vertexRipples);
    }

private:
    ShadingKind _shading = ShadingKind::Lit;
    Color _color = Color::White();
    Color _secondColor = Color::White();
    vec2 _flow{0.0f};
    vec2 _tiling{1.0f};
    float _edgeFoam = 0.0f;
    float _contactFoam = 0.0f;
    bool _vertexRipples = false;
};

}  // namespace platform
