#include "songs/ButtonWatchAds.h"

#include "songs/AdsManager.h"

namespace Lyrant {

void ButtonWatchAds::Button_OnClick() {
    ButtonBase::Button_OnClick();
    // The answer may come after the button is gone (its popup closed while the video played).
    platform::Ref<ButtonWatchAds> self(this);
    AdsManager::ShowVideo(Callback<bool>::From(this, [self](bool success) {
        if (ButtonWatchAds* button = self.Get()) button->ShowVideoCallback(success);
    }));
}

void ButtonWatchAds::ShowVideoCallback(bool success) {
    if (Callback<bool> listeners = OnFinishWatchAds.Get()) listeners(success);
}

}  // namespace Lyrant
