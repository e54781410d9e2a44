/*
 * Wires the two buttons to OnConfirm and reports a closing that passes through HandleClose as a
 * no.
 */
#include "framework/popups/PopupConfirm.h"

namespace Halcor {

void PopupConfirm::OnCreate() {
    PopupBehaviour::OnCreate();
    if (_btnNo) _btnNo->onClick.Subscribe([this] { ButtonClickNoCallback(); });
    if (_btnYes) _btnYes->onClick.Subscribe([this] { ButtonClickYesCallback(); });
}

void PopupConfirm::Construct(const std::string& msg, Callback<bool> onComfirm) {
    if (_txtMsg) _txtMsg->SetText(msg);
    OnConfirm += onComfirm;
}

void PopupConfirm::ButtonClickYesCallback() {
    OnConfirm(true);
    // Not Close: that would run HandleClose and send false after the true.
    InternalClose();
}

void PopupConfirm::ButtonClickNoCallback() {
    OnConfirm(false);
    InternalClose();
}

void PopupConfirm::HandleClose() { OnConfirm(false); }

}  // namespace Halcor
