// Plays the clips of an animator controller on its object. Triggers are fired by name; until clips are
// played back, the animator keeps the fired triggers in order for whoever drives it (and for tests).
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/AnimatorController.h"
#include "scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
    RW_TYPE_NAME("platform.Animator");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const Ref<AnimatorController>& Controller() const { return _controller; }
    void SetController(Ref<AnimatorController> controller) { _controller = std::move(controller); }

    void SetTrigger(std::string_view name) { _firedTriggers.emplace_back(name); }
    const std::vector<std::string>& FiredTriggers() const { return _firedTriggers; }
    void ClearFiredTriggers() { _firedTriggers.clear(); }

    static void Describe(StructFields<Animator>& fields) {
        fields.Field("controller", &Animator::_controller);
    }

private:
    Ref<AnimatorController> _controller;
    std::vector<std::string> _firedTriggers;
};

}  // namespace platform
