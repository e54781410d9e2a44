// The look of the world around the scene: the sky's gradient, the fog that fades distant things into
// the horizon, the sun (one directional light) and the ambient light. One per scene; without one the
// renderer uses these defaults.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Component.h"

namespace platform {

class RenderEnvironment : public Component {
    RW_TYPE_NAME("platform.RenderEnvironment");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    Color skyTop{0.29f, 0.62f, 0.95f, 1.0f};
    Color skyHorizon{0.80f, 0.92f, 1.0f, 1.0f};
    float fogStart = 60.0f;  // distance from the camera where fog begins
    float fogEnd = 320.0f;   // and where only the horizon colour is left
    vec3 sunDirection{-0.35f, 0.85f, -0.4f};  // towards the sun, in world axes
    Color sunColor{1.0f, 0.97f, 0.9f, 1.0f};
    Color ambientSky{0.62f, 0.72f, 0.85f, 1.0f};
    Color ambientGround{0.45f, 0.42f, 0.38f, 1.0f};

    static void Describe(StructFields<RenderEnvironment>& fields) {
        fields.Field("skyTop", &RenderEnvironment::skyTop)
            .Field("skyHorizon", &RenderEnvironment::skyHorizon)
            .Field("fogStart", &RenderEnvironment::fogStart)
            .Field("fogEnd", &RenderEnvironment::fogEnd)
            .Field("sunDirection", &RenderEnvironment::sunDirection)
            .Field("sunColor", &RenderEnvironment::sunColor)
            .Field("ambientSky", &RenderEnvironment::ambientSky)
            .Field("ambientGround", &RenderEnvironment::ambientGround);
    }
};

}  // namespace platform
