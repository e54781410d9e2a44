// Clips everything below its object to its object's UI rectangle: what lies outside is neither drawn
// nor hit by the pointer (the viewport of a scroll view). Masks inside masks clip to what they share.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"

namespace platform {

class RectMask : public Component {
    RW_TYPE_NAME("platform.RectMask");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    static void Describe(StructFields<RectMask>&) {}
};

}  // namespace platform
