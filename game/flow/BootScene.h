// The first scene's one job until the song menu exists: open the game scene on its first frame,
// through the fading scene transition.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Rillway {

class BootScene : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.BootScene");

public:
    static void Describe(platform::StructFields<BootScene>& fields) {
        fields.Field("nextScene", &BootScene::_nextScene);
    }

protected:
    // A next scene that is not in the build list, or is this scene itself, is an error of the scene.
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    int _nextScene = 1;
};

}  // namespace Rillway
