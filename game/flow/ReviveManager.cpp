/*
 * Runs the revive offer as two tweens started when the popup shows: one drains the ring and ends
 * the offer, the other reveals the exit button. Every way out goes through closing the popup, and
 * Popup_OnClosed then decides from _revived whether the game ends or a countdown popup leads back
 * into it. A video request pauses both tweens and disables the popup, and a refused video undoes
 * that.
 */
#include "game/flow/ReviveManager.h"

#include "game/track/Catalogues.h"
#include "songs/ButtonWatchAds.h"

#include "core/ContentError.h"
#include "core/Math.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "framework/popups/PopupHelper.h"
#include "scene/SceneObject.h"
#include "tween/Ease.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/UiText.h"

#include <string>

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

namespace {

// The countdown popup's closing lets the rider go on. Not tied to the offer, which is gone by then.
void CountDown_OnClosed() { Messenger::Broadcast(GameEvent::Game_Revive); }

// The ring's fill is the only clock, and the label is derived from it: with ten seconds, a fill of
// 0.37 gives 3.7 and shows "4".
std::string Seconds(float fill) {
    return std::to_string(platform::RoundToInt(static_cast<double>(fill) * static_cast<double>(ReviveManager::CountDownDuration)));
}

}  // namespace

void ReviveManager::OnCreate() {
    _popup = GetComponent<Halcor::PopupBehaviour>();
    // A template without these cannot make the offer.
    if (!_popup) throw platform::ContentError("the revive offer \"" + Name() + "\" must sit on a popup");
    if (!_imgFill || !_txtCountDown || !_btnWatchAds || !_btnExit) {
        throw platform::ContentError("the revive offer \"" + Name() + "\" needs its imgFill, txtCountDown, btnWatchAds and btnExit");
    }
    // Subscribed at creation, so that the handler is in place when the popup shows and starts the
    // tweens.
    _popup->OnShow += Callback<>::Of(this, &ReviveManager::Popup_OnShow);
    _popup->OnClosed += Callback<>::Of(this, &ReviveManager::Popup_OnClosed);
    _btnWatchAds->OnFinishWatchAds += Callback<bool>::Of(this, &ReviveManager::BtnWatchAds_OnFinishWatchAds);
    _btnWatchAds->OnButtonClick += Callback<>::Of(this, &ReviveManager::BtnWatchAds_OnButtonClick);
    if (platform::Button* exit = _btnExit->GetComponent<platform::Button>()) {
        // A lambda cannot be compared later, so the token is kept for unsubscribing.
        _exitClick = exit->onClick.Subscribe([this] { BtnExit_OnClick(); });
    }
    // The state before the countdown runs: full ring, full seconds, no exit button.
    _imgFill->SetFillAmount(1.0f);
    _btnExit->Owner().SetActive(false);
    _txtCountDown->SetText(Seconds(1.0f));
}

void ReviveManager::OnDestroyed() {
    // The tweens' lambdas capture this object, so they must not run after it is gone.
    _countDownTween.Kill();
    _exitTween.Kill();
    if (Halcor::AutoTransform* exitButton = _btnExit.Get()) {
        if (platform::Button* exit = exitButton->GetComponent<platform::Button>()) exit->onClick.Unsubscribe(_exitClick);
    }
    if (Lyrant::ButtonWatchAds* watch = _btnWatchAds.Get()) {
        watch->OnFinishWatchAds -= Callback<bool>::Of(this, &ReviveManager::BtnWatchAds_OnFinishWatchAds);
        watch->OnButtonClick -= Callback<>::Of(this, &ReviveManager::BtnWatchAds_OnButtonClick);
    }
}

void ReviveManager::Popup_OnShow() {
    platform::Image* fill = _imgFill.Get();
    if (!fill) return;
    // Linear, so that the label's number is the seconds that are left.
    _countDownTween = platform::Tweens::To([fill] { return fill->FillAmount(); }, [fill](float value) { fill->SetFillAmount(value); },
                                           0.0f, CountDownDuration);
    _countDownTween.SetEase(platform::Ease::Linear)
        .SetOwner(*this)
        .OnUpdate([this] { OnCountDownUpdate(); })
        .OnComplete([this] { OnReviveTimeOut(); });
    // At normal time scale the exit appears with the ring at 0.7 and the label at 7. If scaled
    // time slows, the ring lags behind but the exit does not.
    _exitTween = platform::Tweens::DelayedCall(ShowExitDelay, [this] { ShowExit(); });
    _exitTween.SetUnscaledTime(true).SetOwner(*this);
}

void ReviveManager::OnCountDownUpdate() {
    if (!_imgFill || !_txtCountDown) return;
    std::string text = Seconds(_imgFill->FillAmount());
    // This runs on every tween update while the number changes about once a second, so the label
    // is written only when its text differs.
    if (text != _txtCountDown->Text()) _txtCountDown->SetText(std::move(text));
}

void ReviveManager::OnReviveTimeOut() {
    // _revived is still false here, so the closing ends the game.
    if (Halcor::PopupBehaviour* popup = _popup.Get()) popup->ForceClose();
}

void ReviveManager::ShowExit() {
    if (Halcor::AutoTransform* exit = _btnExit.Get()) {
        exit->Owner().SetActive(true);
        exit->Play();
    }
}

void ReviveManager::BtnExit_OnClick() {
    if (Halcor::PopupBehaviour* popup = _popup.Get()) popup->Close();
}

void ReviveManager::BtnWatchAds_OnButtonClick() {
    // Paused rather than killed, so a refused video resumes the offer where it stood: with 4
    // seconds left, 4 remain.
    _countDownTween.Pause();
    _exitTween.Pause();
    // Neither the back key nor a second press may end the offer while the video is asked for or on.
    _waitingForVideo = true;
    if (Halcor::PopupBehaviour* popup = _popup.Get()) popup->SetEnabled(false);
}

void ReviveManager::BtnWatchAds_OnFinishWatchAds(bool success) {
    _waitingForVideo = false;
    Halcor::PopupBehaviour* popup = _popup.Get();
    if (success) {
        // Must be set before closing, because Popup_OnClosed reads it to choose between revive and
        // game end.
        _revived = true;
        // The popup is still disabled from the button press, hence ForceClose rather than the
        // Close of the exit button.
        if (popup) popup->ForceClose();
        return;
    }
    _countDownTween.Play();
    _exitTween.Play();
    if (popup) popup->SetEnabled(true);
}

void ReviveManager::Popup_OnClosed() {
    if (!_revived) {
        Messenger::Broadcast(GameEvent::Game_End);
        return;
    }
    // Reviving has two steps: this event marks its beginning, and Game_Revive follows when the
    // countdown popup has closed.
    Messenger::Broadcast(GameEvent::Game_ReviveBegin);
    Halcor::PopupBehaviour& countDown = Halcor::PopupHelper::Create(BlueprintFactory::PopupCountDown());
    countDown.OnClosed += Callback<>(&CountDown_OnClosed);
}

}  // namespace Rillway
