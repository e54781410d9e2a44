#include "framework/popups/PopupTransitionBackground.h"

#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"

namespace Halcor {

namespace {

// Screen pixels per canvas unit inside `t`: the scale factor of the outermost canvas above it times the
// local scales in between. One without a canvas.
platform::vec2 PixelsPerUnitInside(const platform::Transform* t) {
    platform::vec2 scale(1.0f);
    platform::vec2 found(1.0f);
    for (; t; t = t->Parent()) {
        for (platform::Canvas* canvas : t->Owner().GetComponents<platform::Canvas>()) {
            if (canvas->IsActiveAndEnabled()) found = scale * canvas->ScaleFactor();
        }
        scale *= platform::vec2(t->LocalScale());
    }
    return found;
}

}  // namespace

platform::Tween PopupTransitionBackground::ConstructTransition(PopupBehaviour& popup) {
    _popup = &popup;
    popup.OnClose += Callback<>::Of(this, &PopupTransitionBackground::Popup_OnClose);
    popup.OnShow += Callback<>::Of(this, &PopupTransitionBackground::Popup_OnShow);
    SpawnBackground(popup);

    auto* image = _objBG->GetComponent<platform::Image>();
    platform::Color hidden = _color;
    hidden.a = 0.0f;
    image->SetColor(hidden);
    if (_fadeDurationRatio <= 0.0f) return {};  // transparent, but it still catches clicks
    return platform::Tweens::To([image] { return image->GetColor().a; },
                                [image](float alpha) {
                                    platform::Color color = image->GetColor();
                                    color.a = alpha;
                                    image->SetColor(color);
                                },
                                _color.a, popup.OpenDuration() * _fadeDurationRatio)
        .SetEase(platform::Ease::Linear)
        .SetOwner(*_objBG);
}

void PopupTransitionBackground::SpawnBackground(PopupBehaviour& popup) {
    platform::Runtime& runtime = platform::Runtime::Current();
    platform::Transform& popupTransform = popup.GetTransform();
    platform::SceneObject& background = runtime.CreateObject("BG");
    _objBG = &background;
    auto& rect = background.AddComponent<platform::RectTransform>();

    // Directly below the popup in drawing order: the popup moves one place up.
    platform::Transform* parent = popupTransform.Parent();
    background.GetTransform().SetParent(parent, true);
    if (parent) background.GetTransform().SetSiblingIndex(popupTransform.SiblingIndex());

    // The whole screen, in the canvas units of the popup's parent: the screen's size in pixels would
    // cover only part of it on a canvas scaled down to a small screen.
    const platform::vec2 pixelsPerUnit = PixelsPerUnitInside(parent);
    platform::vec2 size = platform::Screen::Size();
    if (pixelsPerUnit.x > 0.0f && pixelsPerUnit.y > 0.0f) size /= pixelsPerUnit;
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta(size);

    background.AddComponent<platform::Image>();
    auto& button = background.AddComponent<platform::Button>();
    button.SetTransition(platform::ButtonTransition::None);
    button.onClick.Subscribe([this] { Background_OnClick(); });
}

void PopupTransitionBackground::Background_OnClick() {
    PopupBehaviour* popup = _popup.Get();
    if (!_closeOnClick || !popup || !popup->AllowClose()) return;
    popup->HandleClose();
    popup->InternalClose();
}

void PopupTransitionBackground::Popup_OnShow() { SetButtonInteractable(true); }

// A closing popup cannot be clicked closed again.
void PopupTransitionBackground::Popup_OnClose() { SetButtonInteractable(false); }

void PopupTransitionBackground::SetButtonInteractable(bool interactable) {
    if (platform::SceneObject* background = _objBG.Get()) {
        if (auto* button = background->GetComponent<platform::Button>()) button->SetInteractable(interactable);
    }
}

void PopupTransitionBackground::OnDestroyed() {
    if (PopupBehaviour* popup = _popup.Get()) {
        popup->OnClose -= Callback<>::Of(this, &PopupTransitionBackground::Popup_OnClose);
        popup->OnShow -= Callback<>::Of(this, &PopupTransitionBackground::Popup_OnShow);
    }
    if (platform::SceneObject* background = _objBG.Get()) platform::Runtime::Current().Destroy(*background);
}

}  // namespace Halcor
