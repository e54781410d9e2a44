/*
 * Runs a popup from creation to destruction on one tween sequence. OnCreate pushes the popup on
 * the shared stack and builds the sequence; its completion switches input on, a closing plays it
 * backwards, and the finished rewind destroys the object. OnDestroyed then takes the popup off the
 * stack, gives input to the one now on top and raises OnClosed.
 */
#include "framework/popups/PopupBehaviour.h"

#include "core/Log.h"
#include "framework/popups/PopupTransition.h"
#include "scene/Runtime.h"
#include "tween/Tweens.h"
#include "ui/UiGroup.h"
#include "ui/UiSystem.h"

#include <algorithm>

namespace Halcor {

void PopupBehaviour::OnCreate() {
    EnableInput();
    _ui = &platform::Runtime::Current().Extension<platform::UiSystem>();

    // Nothing on the popup can be clicked while it opens.
    _uiGroup = GetComponent<platform::UiGroup>();
    if (!_uiGroup) platform::Log::Warning("popups", "the popup \"{}\" has no UI group: it takes no input", Name());
    SetEnabled(false);

    // Kept after completion so that it can play backwards; on real time, so popups open and close while
    // the game is frozen.
    _transitionSequence = platform::Tweens::Sequence();
    _transitionSequence.SetAutoKill(false)
        .SetUnscaledTime(true)
        .SetOwner(CacheSceneObject())
        .OnComplete([this] { ShowCallback(); })
        .OnRewind([this] { ClosedCallback(); });
    for (PopupTransition* transition : CacheSceneObject().GetComponents<PopupTransition>()) {
        platform::Tween tween = transition->ConstructTransition(*this);
        // Transitions all start at time 0 and overlap, so the opening lasts as long as the longest
        // of them.
        if (tween) _transitionSequence.Insert(0.0f, tween);
    }
}

void PopupBehaviour::OnDestroyed() {
    DisableInput();
    // The sequence's callbacks capture this, so it must not outlive the popup.
    _transitionSequence.Kill();
    OnClosed();
}

void PopupBehaviour::EnableInput() {
    _inputEnabled = true;
    if (!_popupStack.empty()) _popupStack.back()->_inputEnabled = false;
    _popupStack.push_back(this);
}

void PopupBehaviour::DisableInput() {
    _inputEnabled = false;
    auto found = std::find(_popupStack.rbegin(), _popupStack.rend(), this);
    // A popup below the top can go first, hence the search; next(found).base() is the forward
    // iterator to the same element.
    if (found != _popupStack.rend()) _popupStack.erase(std::next(found).base());
    if (!_popupStack.empty()) _popupStack.back()->_inputEnabled = true;
}

void PopupBehaviour::HandleInput() {
    // The group is not interactable during the opening or a closing, so the back key is ignored
    // then.
    if (!_inputEnabled || !_uiGroup || !_uiGroup->Interactable()) return;
    if (!_ui->BackPressedThisFrame() || !_allowClose) return;
    HandleClose();
    InternalClose();
}

void PopupBehaviour::SetEnabled(bool enabled) {
    if (_uiGroup) _uiGroup->SetInteractable(enabled);
}

void PopupBehaviour::Close() {
    if (!_allowClose) return;
    HandleClose();
    InternalClose();
}

void PopupBehaviour::ForceClose() {
    HandleClose();
    InternalClose();
}

void PopupBehaviour::InternalClose() {
    if (_transitionSequence.IsPlaying()) return;
    SetEnabled(false);
    // With the default durations 0.4 / 0.2 = 2: a 0.4 s opening plays back in 0.2 s.
    _transitionSequence.SetTimeScale(_openDuration / _closeDuration);
    _transitionSequence.PlayBackwards();
    OnClose();
}

void PopupBehaviour::ShowCallback() {
    SetEnabled(true);
    HandleShow();
    OnShow();
}

void PopupBehaviour::ClosedCallback() {
    HandleClosed();
    platform::Runtime::Current().Destroy(CacheSceneObject());
}

}  // namespace Halcor
