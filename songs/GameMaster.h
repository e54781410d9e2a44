// The song template's start-up object: created before the first scene loads, it survives every scene
// load and, on its first frame (by when the first scene's bootstrap has made the services), hooks the
// ad gateway.
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Lyrant {

class GameMaster : public platform::Behaviour {
    RW_TYPE_NAME("Lyrant.GameMaster");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The start-up hook before the first scene: creates the "Lyrant.GameMaster" object.
    static void Init();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace Lyrant
