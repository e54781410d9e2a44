// Plays the clips of an animator controller on its object. Triggers are fired by name; until clips are
// played back, the animator keeps the fired triggers in order for whoever drives it (and for tests).
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/AnimatorController.h"
#include "scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
    RW_TYPE_NAME("platform.Animator");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const Ref<AnimatorController>& Controller() const { return _controller; }
    void SetController(Ref<AnimatorController> controller) { _controller = std::move(controller); }

    // The animator's hash of a trigger or state name (FNV-1a, 32 bits).
    static int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
        return static_cast<int>(hash);
    }

    void SetTrigger(std::string_view name) {
        _firedTriggers.emplace_back(name);
        _firedHashes.push_back(StringToHash(name));
    }
    void SetTrigger(int hash) {
        _firedTriggers.emplace_back();
        _firedHashes.push_back(hash);
    }
    // Triggers by name (empty for triggers fired by hash) and by hash, in the order fired.
    const std::vector<std::string>& FiredTriggers() const { return _firedTriggers; }
    const std::vector<int>& FiredHashes() const { return _firedHashes; }
    void ClearFiredTriggers() {
        _firedTriggers.clear();
        _firedHashes.clear();
    }

    static void Describe(StructFields<Animator>& fields) {
        fields.Field("controller", &Animator::_controller);
    }

private:
    Ref<AnimatorController> _controller;
    std::vector<std::string> _firedTriggers;
    std::vector<int> _firedHashes;
};

}  // namespace platform
