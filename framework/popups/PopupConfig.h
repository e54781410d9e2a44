// The framework's popup tuning: the templates of the two ready-made popups, in the data asset
// SingletonAssets/Halcor.PopupConfig.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/singletons/SingletonAsset.h"
#include "scene/SceneObject.h"

namespace Halcor {

class PopupConfig : public SingletonAsset<PopupConfig> {
    RW_TYPE_NAME("Halcor.PopupConfig");

public:
    static platform::SceneObject* PopupConfirm() { return Required()._popupConfirm.Get(); }
    static platform::SceneObject* PopupMessage() { return Required()._popupMessage.Get(); }

    static void Describe(platform::StructFields<PopupConfig>& fields) {
        fields.Field("popupConfirm", &PopupConfig::_popupConfirm).Field("popupMessage", &PopupConfig::_popupMessage);
    }

private:
    platform::Ref<platform::SceneObject> _popupConfirm;
    platform::Ref<platform::SceneObject> _popupMessage;
};

}  // namespace Halcor
