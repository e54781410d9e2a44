// The physics world's settings as a scene sets them: an object carrying this component gives the
// world its gravity when the scene is created.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "physics/Physics.h"
#include "scene/Component.h"

namespace platform {

class PhysicsSettings : public Component {
    RW_TYPE_NAME("platform.PhysicsSettings");

public:
    const vec3& Gravity() const { return _gravity; }

    static void Describe(StructFields<PhysicsSettings>& fields) { fields.Field("gravity", &PhysicsSettings::_gravity); }

protected:
    void OnCreate() override { Physics::SetGravity(_gravity); }

private:
    vec3 _gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace platform
