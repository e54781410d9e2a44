// A popup: a panel of the UI opened over the scene from a template. It joins the tweens of the
// transition components on its object into one sequence that plays forward to open and backwards to
// close, gates all its input through its UI group, and answers the back key while it is the top of
// the stack of open popups.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"
#include "tween/Sequence.h"

#include <vector>

namespace platform {
class UiGroup;
class UiSystem;
}  // namespace platform

namespace Halcor {

class PopupTransitionBackground;

class PopupBehaviour : public CachedBehaviour {
    RW_TYPE_NAME("Halcor.PopupBehaviour");

public:
    // Every popup that exists, the most recently created last: the top is back().
    static const std::vector<PopupBehaviour*>& PopupStack() { return _popupStack; }

    float OpenDuration() const { return _openDuration; }
    float CloseDuration() const { return _closeDuration; }
    bool AllowClose() const { return _allowClose; }
    void SetAllowClose(bool allowClose) { _allowClose = allowClose; }

    // Closes when closing is allowed; dropped while the opening or a closing plays.
    void Close();
    // Closes whatever AllowClose says (for closings that game rules decide).
    void ForceClose();
    // Switches all input to the popup on or off (its UI group's interactable flag). This hides the
    // component's own switch, which popups never use.
    void SetEnabled(bool enabled);
    // Whether the popup takes input: it has opened and no closing has begun.
    bool IsEnabled() const;

    // Raised when the popup's object is destroyed, however that happens: always the last event.
    Callback<> OnClosed;
    // Raised when the closing transition starts.
    Callback<> OnClose;
    // Raised when the opening transition has finished.
    Callback<> OnShow;

    static void Describe(platform::StructFields<PopupBehaviour>& fields) {
        fields.Field("openDuration", &PopupBehaviour::_openDuration)
            .Field("closeDuration", &PopupBehaviour::_closeDuration)
            .Field("allowClose", &PopupBehaviour::_allowClose);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void OnUpdate() override { HandleInput(); }

    virtual void HandleShow() {}
    virtual void HandleClose() {}
    virtual void HandleClosed() {}

    // Plays the transitions backwards at the closing speed, without HandleClose.
    void InternalClose();

private:
    friend class PopupTransitionBackground;

    void EnableInput();
    void DisableInput();
    void HandleInput();
    void ShowCallback();
    void ClosedCallback();

    static inline std::vector<PopupBehaviour*> _popupStack;

    float _openDuration = 0.4f;
    float _closeDuration = 0.2f;
    bool _allowClose = true;
    platform::Sequence _transitionSequence;
    platform::UiGroup* _uiGroup = nullptr;
    bool _inputEnabled = true;
    platform::UiSystem* _ui = nullptr;
};

}  // namespace Halcor
