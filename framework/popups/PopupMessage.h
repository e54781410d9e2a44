// The ready-made message popup: a text and an OK button that closes it.
#pragma once

#include "framework/popups/PopupBehaviour.h"
#include "ui/Button.h"
#include "ui/UiText.h"

#include <string>

namespace Halcor {

class PopupMessage : public PopupBehaviour {
    RW_TYPE_NAME("Halcor.PopupMessage");

public:
    void Construct(const std::string& msg);

    static void Describe(platform::StructFields<PopupMessage>& fields) {
        fields.Inherit<PopupBehaviour>()
            .Field("txtMsg", &PopupMessage::_txtMsg)
            .Field("btnOK", &PopupMessage::_btnOK);
    }

protected:
    void OnCreate() override;

private:
    platform::Ref<platform::UiText> _txtMsg;
    platform::Ref<platform::Button> _btnOK;
};

}  // namespace Halcor
