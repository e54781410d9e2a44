// Small behaviours of authored slide objects: the landing ground of the last jump registers itself for
// culling; decorations carry their size class; the finish line only marks its object.
#pragma once

#include "game/track/TrackTypes.h"

#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"

namespace Rillway {

class LastJumpGround : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.LastJumpGround");

protected:
    void OnFirstFrame() override;
};

class DecorObject : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.DecorObject");

public:
    // The clearance of a decoration of each size.
    static inline const float SmallRadius = 0.5f;
    static inline const float MediumRadius = 1.5f;
    static inline const float BigRadius = 5.0f;

    DecorType Type() const { return _type; }

    static void Describe(platform::StructFields<DecorObject>& fields) { fields.Field("decorType", &DecorObject::_type); }

private:
    DecorType _type = DecorType::Small;
};

class FinishLine : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.FinishLine");
};

}  // namespace Rillway
