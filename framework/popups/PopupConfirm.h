// The ready-made confirmation popup: a question with a yes and a no button and one answer event.
// Every way of closing it other than yes (no, the back key, the background, Close, ForceClose)
// answers no.
#pragma once

#include "framework/popups/PopupBehaviour.h"
#include "ui/Button.h"
#include "ui/UiText.h"

#include <string>

namespace Halcor {

class PopupConfirm : public PopupBehaviour {
    RW_TYPE_NAME("Halcor.PopupConfirm");

public:
    // Shows `msg` and adds `onComfirm` to OnConfirm (after any listeners already there).
    void Construct(const std::string& msg, Callback<bool> onComfirm);

    void ButtonClickYesCallback();
    void ButtonClickNoCallback();

    // The answer: true for yes.
    Callback<bool> OnConfirm;

    static void Describe(platform::StructFields<PopupConfirm>& fields) {
        fields.Inherit<PopupBehaviour>()
            .Field("txtMsg", &PopupConfirm::_txtMsg)
            .Field("btnYes", &PopupConfirm::_btnYes)
            .Field("btnNo", &PopupConfirm::_btnNo);
    }

protected:
    void OnCreate() override;
    void HandleClose() override;

private:
    platform::Ref<platform::UiText> _txtMsg;
    platform::Ref<platform::Button> _btnYes;
    platform::Ref<platform::Button> _btnNo;
};

}  // namespace Halcor
