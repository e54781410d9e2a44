// The watch-video button: a click asks the ad gateway for a rewarded video and republishes the answer
// (whether the reward was earned) through OnFinishWatchAds.
#pragma once

#include "songs/AtomicCallback.h"

#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"

namespace Lyrant {

class ButtonWatchAds : public Halcor::ButtonBase {
    RW_TYPE_NAME("Lyrant.ButtonWatchAds");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    AtomicCallback<bool> OnFinishWatchAds;

    // Raises OnButtonClick, then asks for the video.
    void Button_OnClick() override;
    void ShowVideoCallback(bool success);
};

}  // namespace Lyrant
