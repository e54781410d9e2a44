// The jump notices: every combo change spawns one notice under this spawner, a random success text
// with the points of the jump, or a random miss text, each in its own colour. The notice's template
// animates and removes itself.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"
#include "game/flow/ComboManager.h"
#include "scene/SceneObject.h"

#include <string>
#include <vector>

namespace Rillway {

class ComboNotification : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.ComboNotification");

public:
    // The text of a success notice: the config's text, a line break, a plus sign and the points.
    static inline const std::string StrComboFormat = "{0}\n+{1}";

    // One choice of text and colour.
    struct Config {
        std::string _strText;
        platform::Color _color = platform::Color::White();

        const std::string& StrText() const { return _strText; }
        const platform::Color& Color() const { return _color; }

        static void Describe(platform::StructFields<Config>& fields) {
            fields.Field("strText", &Config::_strText).Field("color", &Config::_color);
        }
    };

    void ComboManager_OnComboChanged(int combo);
    // Spawns one notice: the trigger "Miss" below a combo of 1, "Success" otherwise.
    platform::SceneObject* CreateCombo(const Config& config, int combo);

    static void Describe(platform::StructFields<ComboNotification>& fields) {
        fields.Field("comboManager", &ComboNotification::_comboManager)
            .Field("objNotification", &ComboNotification::_objNotification)
            .Field("successConfigs", &ComboNotification::_successConfigs)
            .Field("failConfigs", &ComboNotification::_failConfigs);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    platform::Ref<ComboManager> _comboManager;
    platform::Ref<platform::SceneObject> _objNotification;
    std::vector<Config> _successConfigs;
    std::vector<Config> _failConfigs;
    Callback<int> _onComboChanged;
};

}  // namespace Rillway
