// The rider's figure: thrown off the slide under physics when the player dies, put back on revive.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"
#include "physics/Rigidbody.h"

namespace Rillway {

class SliderPilot : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderPilot");

public:
    void Detach();
    void Retach();

    static void Describe(platform::StructFields<SliderPilot>& fields) {
        fields.Field("pilotBody", &SliderPilot::_pilotBody);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override { SetEnabled(false); }
    void OnUpdate() override;

private:
    platform::Ref<platform::Rigidbody> _pilotBody;
    platform::Ref<platform::SceneObject> _target;
    platform::vec3 _originalPos{0.0f};
};

}  // namespace Rillway
