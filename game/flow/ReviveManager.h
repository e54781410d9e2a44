// The revive offer on the revive popup: ten seconds of scaled time drain a ring while the seconds count
// down; the watch-video button asks for a rewarded video, and the exit button shows after three
// seconds of real time. A video watched to its reward closes the popup and revives; a time-out, the
// exit button or the back key closes it without, and the game ends lost. While the video request is
// open the offer stands still and takes no input, until the gateway answers.
#pragma once

#include "songs/ButtonWatchAds.h"

#include "assets/FieldCodec.h"
#include "core/Event.h"
#include "core/TypeName.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/events/Callback.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"
#include "ui/Image.h"
#include "ui/UiText.h"

namespace Rillway {

class ReviveManager : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ReviveManager");

public:
    // Seconds of scaled time the offer lasts.
    static inline float CountDownDuration = 10.0f;
    // Seconds of real time before the exit button shows.
    static inline float ShowExitDelay = 3.0f;

    void Popup_OnShow();
    void OnCountDownUpdate();
    void OnReviveTimeOut();
    void BtnWatchAds_OnButtonClick();
    void BtnWatchAds_OnFinishWatchAds(bool success);
    void Popup_OnClosed();

    // The video was watched to its reward.
    bool Revived() const { return _revived; }
    // Waiting for the gateway's answer to a video request.
    bool WaitingForVideo() const { return _waitingForVideo; }
    const platform::Tween& CountDownTween() const { return _countDownTween; }
    const platform::Tween& ExitTween() const { return _exitTween; }
    Lyrant::ButtonWatchAds* WatchButton() const { return _btnWatchAds.Get(); }
    Halcor::AutoTransform* ExitButton() const { return _btnExit.Get(); }

    static void Describe(platform::StructFields<ReviveManager>& fields) {
        fields.Field("imgFill", &ReviveManager::_imgFill)
            .Field("txtCountDown", &ReviveManager::_txtCountDown)
            .Field("btnWatchAds", &ReviveManager::_btnWatchAds)
            .Field("btnExit", &ReviveManager::_btnExit);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ShowExit();
    void BtnExit_OnClick();

    platform::Ref<platform::Image> _imgFill;
    platform::Ref<platform::UiText> _txtCountDown;
    platform::Ref<Lyrant::ButtonWatchAds> _btnWatchAds;
    platform::Ref<Halcor::AutoTransform> _btnExit;
    platform::Tween _countDownTween;
    platform::Tween _exitTween;
    platform::Ref<Halcor::PopupBehaviour> _popup;
    bool _revived = false;
    bool _waitingForVideo = false;
    platform::Event<>::Token _exitClick = 0;
};

}  // namespace Rillway
