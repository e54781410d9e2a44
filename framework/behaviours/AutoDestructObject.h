// Removes its object a set number of real seconds after each time it is enabled (or only deactivates
// it), for effects and other short-lived things.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"
#include "tween/Tween.h"

#include <vector>

namespace Halcor {

class AutoDestructObject : public CachedBehaviour {
    RW_TYPE_NAME("Halcor.AutoDestructObject");

public:
    void Destruct();

    static void Describe(platform::StructFields<AutoDestructObject>& fields) {
        fields.Field("delay", &AutoDestructObject::_delay).Field("deactiveOnly", &AutoDestructObject::_deactiveOnly);
    }

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    float _delay = 0.0f;
    bool _deactiveOnly = false;
    // The pending delayed calls: one per enabling, as an earlier one is not cancelled by a later one.
    std::vector<platform::Tween> _tweens;
};

}  // namespace Halcor
