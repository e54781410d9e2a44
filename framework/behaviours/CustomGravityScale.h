// Lets a rigid body fall with a multiple of the world's gravity: 1 changes nothing, 0 cancels gravity,
// 2 doubles it.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "physics/Rigidbody.h"
#include "scene/Behaviour.h"

namespace Halcor {

class CustomGravityScale : public platform::Behaviour {
    RW_TYPE_NAME("Halcor.CustomGravityScale");

public:
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale) { _gravityScale = scale; }

    static void Describe(platform::StructFields<CustomGravityScale>& fields) {
        fields.Field("gravityScale", &CustomGravityScale::_gravityScale);
    }

protected:
    void OnCreate() override { _body = Owner().GetComponent<platform::Rigidbody>(); }
    void OnPhysicsStep() override;

private:
    float _gravityScale = 1.0f;
    platform::Ref<platform::Rigidbody> _body;
};

}  // namespace Halcor
