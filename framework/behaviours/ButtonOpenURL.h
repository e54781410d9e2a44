// A stock button that opens its web address in the system browser when clicked.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/ButtonBase.h"

#include <string>

namespace Halcor {

class ButtonOpenURL : public ButtonBase {
    RW_TYPE_NAME("Halcor.ButtonOpenURL");

public:
    // Raises OnButtonClick, then hands the address, unchanged, to the browser.
    void Button_OnClick() override;

    const std::string& StrURL() const { return _strURL; }

    static void Describe(platform::StructFields<ButtonOpenURL>& fields) {
        fields.Field("strURL", &ButtonOpenURL::_strURL);
    }

private:
    std::string _strURL;
};

}  // namespace Halcor
