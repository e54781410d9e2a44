/*
 * Keeps a list of registered samplers, which it does not own, and samples them when the runtime
 * calls its hook. Each sampler stores its own slot, so removal needs no search; it blanks the
 * entry, and Compact closes the gaps once no pass is running.
 */
#include "anim/AnimationSystem.h"

#include "scene/Runtime.h"

#include <algorithm>

namespace platform {

AnimationSystem::AnimationSystem(Runtime& runtime) : _runtime(runtime) {
    _samplers.reserve(32);
    _runtime.Systems().animation = [this](float scaledDelta, float unscaledDelta) {
        Update(scaledDelta, unscaledDelta);
    };
}

AnimationSystem::~AnimationSystem() {
    // The hook captures this object, so it must not outlast it.
    _runtime.Systems().animation = nullptr;
    for (AnimationSampler* sampler : _samplers) {
        if (sampler) sampler->_samplerSlot = -1;
    }
}

void AnimationSystem::Add(AnimationSampler& sampler) {
    if (sampler._samplerSlot >= 0) return;
    sampler._samplerSlot = static_cast<int>(_samplers.size());
    _samplers.push_back(&sampler);
}

void AnimationSystem::Remove(AnimationSampler& sampler) {
    if (sampler._samplerSlot < 0) return;
    // Erasing here would shift later entries under a running Update and make their stored slots
    // wrong.
    _samplers[static_cast<std::size_t>(sampler._samplerSlot)] = nullptr;
    sampler._samplerSlot = -1;
    _dirty = true;
    if (!_updating) Compact();
}

int AnimationSystem::Count() const {
    return static_cast<int>(
        std::count_if(_samplers.begin(), _samplers.end(), [](auto* s) { return s != nullptr; }));
}

void AnimationSystem::Compact() {
    if (!_dirty) return;
    _dirty = false;
    std::erase(_samplers, nullptr);
    // Entries behind a gap have moved: after A, null, C the slot of C goes from 2 to 1.
    for (std::size_t i = 0; i < _samplers.size(); ++i) _samplers[i]->_samplerSlot = static_cast<int>(i);
}

void AnimationSystem::Update(float scaledDelta, float unscaledDelta) {
    // A frame may switch objects off (the active flag is animated) or start players: those added now
    // wait for the next frame, those removed are skipped.
    struct Pass {
        AnimationSystem& system;
        explicit Pass(AnimationSystem& s) : system(s) { system._updating = true; }
        ~Pass() {
            system._updating = false;
            system.Compact();
        }
    } pass(*this);
    // The loop goes by index because a sampler added during the pass may reallocate the vector.
    const std::size_t count = _samplers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (AnimationSampler* sampler = _samplers[i]) sampler->Sample(scaledDelta, unscaledDelta);
    }
}

}  // namespace platform
