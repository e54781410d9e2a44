/*
 * Places an object's active child rectangles one below another by writing their vertical anchors
 * and positions. Arrange and ContentHeight walk the same rows through ForEachRow, so the height
 * set on the owner matches the rows placed. Nothing is cached; each call reads the children
 * afresh.
 */
#include "ui/VerticalLayout.h"

#include "scene/SceneObject.h"
#include "ui/RectTransform.h"

#include <fmt/format.h>


namespace platform {

namespace {

// The children laid out: active, with a rectangle.
template <typename Visit>
void ForEachRow(const SceneObject& owner, Visit&& visit) {
    for (Transform* child : owner.GetTransform().Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        if (auto* rect = child->Owner().GetComponent<RectTransform>()) visit(*rect);
    }
}

}  // namespace

void VerticalLayout::CheckFields(FieldChecks& checks) const {
    checks.Within("paddingTop", _paddingTop, 0.0f, 100000.0f);
    checks.Within("paddingBottom", _paddingBottom, 0.0f, 100000.0f);
    checks.Within("spacing", _spacing, 0.0f, 100000.0f);
}

void VerticalLayout::OnCreate() {
    auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect) FailField("fitHeight", "a vertical layout needs a UI rectangle on its own object", TypeName);
    // With its anchors apart, a rectangle's height also depends on its parent, so SizeDelta alone
    // could not set it.
    if (_fitHeight && rect->AnchorMin().y != rect->AnchorMax().y) {
        FailField("fitHeight", fmt::format("\"{}\" is stretched between its vertical anchors, so its height is not its own",
                                           Owner().Name()),
                  TypeName);
    }
}

float VerticalLayout::ContentHeight() const {
    float height = _paddingTop + _paddingBottom;
    int rows = 0;
    ForEachRow(Owner(), [&](const RectTransform& row) {
        height += row.SizeDelta().y;
        ++rows;
    });
    // Spacing goes between rows only: three rows of 40 with spacing 5 take 130 plus padding.
    if (rows > 1) height += _spacing * static_cast<float>(rows - 1);
    return height;
}

void VerticalLayout::Arrange() {
    float top = _paddingTop;
    ForEachRow(Owner(), [&](RectTransform& row) {
        const float height = row.SizeDelta().y;
        // Only what changed is written, so that a list standing still asks for no layout.
        if (row.AnchorMin().y != 1.0f) row.SetAnchorMin({row.AnchorMin().x, 1.0f});
        if (row.AnchorMax().y != 1.0f) row.SetAnchorMax({row.AnchorMax().x, 1.0f});
        // Positions the pivot, measured down from the owner's top edge: top 10, height 40 and
        // pivot 0.5 give -30.
        const float y = -(top + height * (1.0f - row.Pivot().y));
        if (row.AnchoredPosition().y != y) row.SetAnchoredPosition({row.AnchoredPosition().x, y});
        top += height + _spacing;
    });
    if (_fitHeight) {
        auto* rect = Owner().GetComponent<RectTransform>();
        const float height = ContentHeight();
        // Exact comparison is enough, since unchanged rows add up to the same float.
        if (rect && rect->SizeDelta().y != height) rect->SetSizeDelta({rect->SizeDelta().x, height});
    }
}

}  // namespace platform
