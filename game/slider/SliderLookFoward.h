// Turns a rider's body to face along its flight: each frame, after every update has moved it, the
// target looks along the way it moved since the previous frame, with world up.
#pragma once

#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"

namespace Rillway {

class SliderLookFoward : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderLookFoward");

public:
    // Switches the turning; the first direction is measured from where the target is now.
    void SetEnabled(bool enabled);

    static void Describe(platform::StructFields<SliderLookFoward>& fields) {
        fields.Field("target", &SliderLookFoward::_target);
    }

protected:
    // Switches itself off, unless it was switched on or off explicitly before.
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    platform::Ref<platform::SceneObject> _target;
    platform::vec3 _lastPos{0.0f};
    bool _switched = false;
};

}  // namespace Rillway
