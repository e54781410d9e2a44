// Settings for a whole UI subtree: an alpha multiplied into every graphic below, whether its elements
// may be interacted with, and whether they take pointer events at all. Nested groups multiply their
// alphas and both flags must hold at every level.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"
#include "ui/LayoutChanges.h"

#include <algorithm>

namespace platform {

class UiGroup : public Component {
    RW_TYPE_NAME("platform.UiGroup");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

    // Not interactable: buttons below ignore presses and the elements below take no pointer events;
    // they still catch the pointer, so nothing behind them gets it either.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) {
        if (interactable != _interactable) LayoutChanges::Tree();
        _interactable = interactable;
    }

    // Not blocking: the elements below are passed over by pointer events (drawn all the same).
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) {
        if (blocks != _blocksRaycasts) LayoutChanges::Tree();
        _blocksRaycasts = blocks;
    }

    static void Describe(StructFields<UiGroup>& fields) {
        fields.Field("alpha", &UiGroup::_alpha)
            .Field("interactable", &UiGroup::_interactable)
            .Field("blocksRaycasts", &UiGroup::_blocksRaycasts);
    }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

// True when every live group from `object` up allows interaction.
bool GroupsAllowInteraction(const class SceneObject& object);

}  // namespace platform
