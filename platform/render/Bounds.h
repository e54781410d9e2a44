// An axis-aligned box given by its centre and its extents (half its size on each axis), as sprites
// and meshes report their local bounds.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"

namespace platform {

struct Bounds {
    vec3 center{0.0f};
    vec3 extents{0.0f};

    vec3 Size() const { return extents * 2.0f; }
    vec3 Min() const { return center - extents; }
    vec3 Max() const { return center + extents; }

    bool operator==(const Bounds&) const = default;

    static void Describe(StructFields<Bounds>& fields) {
        fields.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
    }
};

}  // namespace platform
