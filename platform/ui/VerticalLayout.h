// Stacks the active child rectangles of its object from the top down, in sibling order, with padding
// and spacing between them, and may size its own rectangle's height to hold them all (the content of a
// scrolling list). It arranges them after every frame's updates and whenever asked; a child keeps its
// horizontal anchors and its own height.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace platform {

class VerticalLayout : public Behaviour {
    RW_TYPE_NAME("platform.VerticalLayout");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Places the children now (and sizes the rectangle when it fits its height to them).
    void Arrange();
    // The height the children take with the padding, in canvas units.
    float ContentHeight() const;

    // Sizes from 0 up.
    void CheckFields(FieldChecks& checks) const;

    static void Describe(StructFields<VerticalLayout>& fields) {
        fields.Field("paddingTop", &VerticalLayout::_paddingTop)
            .Field("paddingBottom", &VerticalLayout::_paddingBottom)
            .Field("spacing", &VerticalLayout::_spacing)
            .Field("fitHeight", &VerticalLayout::_fitHeight);
    }

protected:
    // Checks that it has a rectangle, one whose height it can set when it fits it.
    void OnCreate() override;
    void OnFirstFrame() override { Arrange(); }
    void OnLateUpdate() override { Arrange(); }

private:
    float _paddingTop = 0.0f;
    float _paddingBottom = 0.0f;
    float _spacing = 0.0f;
    bool _fitHeight = true;
};

}  // namespace platform
