/*
 * Fills in the text and closes through Close, so AllowClose also governs the OK button.
 */
#include "framework/popups/PopupMessage.h"

namespace Halcor {

void PopupMessage::OnCreate() {
    PopupBehaviour::OnCreate();
    if (_btnOK) _btnOK->onClick.Subscribe([this] { Close(); });
}

void PopupMessage::Construct(const std::string& msg) {
    if (_txtMsg) _txtMsg->SetText(msg);
}

}  // namespace Halcor
