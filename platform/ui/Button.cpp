/*
 * Tracks presses through the pointer handlers and works out from them, the button's flags and the
 * UI groups above which tint to show and whether a click is raised.
 */
#include "ui/Button.h"

#include "scene/SceneObject.h"
#include "ui/UiGroup.h"

namespace platform {

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (UiGroup* group : t->Owner().GetComponents<UiGroup>()) {
            // A disabled group blocks nothing; one on the object itself counts as well as those
            // above.
            if (group->IsActiveAndEnabled() && !group->Interactable()) return false;
        }
    }
    return true;
}

bool Button::IsInteractable() const { return _interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Owner()); }

Color Button::CurrentTint() const {
    if (_transition == ButtonTransition::None) return Color::White();
    if (!IsInteractable()) return _disabledColor;
    return IsPressed() ? _pressedColor : _normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
    ++_pressCount;
    _pressedAndOver = true;
}

void Button::OnPointerUp(const PointerEvent&) {
    // OnDisabled may have set the count to 0 during a press, so a late release must not make it
    // negative.
    if (_pressCount > 0) --_pressCount;
    if (_pressCount == 0) _pressedAndOver = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerEnter(const PointerEvent&) {
    if (_pressCount > 0) _pressedAndOver = true;
}

void Button::OnPointerExit(const PointerEvent&) {
    if (_pressCount > 0) _pressedAndOver = false;
}

}  // namespace platform
