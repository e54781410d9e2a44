// Draws a mesh with a material at its object's transform.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "scene/Component.h"

namespace platform {

// Pairs a mesh handle with a material reference on a component; it draws nothing itself and only
// hands both out through its getters.
class MeshRenderer : public Component {
    RW_TYPE_NAME("platform.MeshRenderer");

public:
    const MeshHandle& GetMesh() const { return _mesh; }
    void SetMesh(MeshHandle mesh) { _mesh = std::move(mesh); }
    Material* GetMaterial() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = material; }

    // The members are private, so this is where the field list gets their pointers; a new member
    // needs its own entry.
    static void Describe(StructFields<MeshRenderer>& fields) {
        fields.Field("mesh", &MeshRenderer::_mesh).Field("material", &MeshRenderer::_material);
    }

private:
    MeshHandle _mesh;
    Ref<Material> _material;
};

}  // namespace platform
