// A clickable UI element: raises `onClick` when a press and its release both land on it while it is
// interactable (its own flag and every UI group above it). It tints the graphic on its own object
// while pressed or disabled unless its transition is None.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/Event.h"
#include "core/TypeName.h"
#include "scene/Component.h"
#include "ui/PointerEvents.h"

#include <array>
#include <utility>

namespace platform {

enum class ButtonTransition { None, ColorTint };

inline auto EnumNames(ButtonTransition) {
    return std::array<std::pair<ButtonTransition, const char*>, 2>{
        {{ButtonTransition::None, "None"}, {ButtonTransition::ColorTint, "ColorTint"}}};
}

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
    RW_TYPE_NAME("platform.Button");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The button's own flag.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The own flag, and every UI group above allows interaction, and the button is live.
    bool IsInteractable() const;

    ButtonTransition Transition() const { return _transition; }
    void SetTransition(ButtonTransition transition) { _transition = transition; }
    // The colour multiplied into the graphic on the button's object now.
    Color CurrentTint() const;
    // Held down by a pointer that is still over it.
    bool IsPressed() const { return _pressCount > 0 && _pressedAndOver; }

    Event<> onClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    static void Describe(StructFields<Button>& fields) {
        fields.Field("interactable", &Button::_interactable)
            .Field("transition", &Button::_transition)
            .Field("normalColor", &Button::_normalColor)
            .Field("pressedColor", &Button::_pressedColor)
            .Field("disabledColor", &Button::_disabledColor);
    }

protected:
    void OnDisabled() override {
        _pressCount = 0;
        _pressedAndOver = false;
    }

private:
    bool _interactable = true;
    ButtonTransition _transition = ButtonTransition::ColorTint;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    int _pressCount = 0;
    bool _pressedAndOver = false;
};

}  // namespace platform
