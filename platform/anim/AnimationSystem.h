// The sampling of every playing clip once per frame, after the tweens and before the after-update
// step. Legacy animation players and animators register while they are live. Reach it with
// runtime.Extension<AnimationSystem>().
#pragma once

#include <vector>

namespace platform {

class Runtime;

// Something the animation system samples every frame.
class AnimationSampler {
public:
    // Advances by the frame's scaled or unscaled time, as the sampler is set, and applies the frame.
    virtual void Sample(float scaledDelta, float unscaledDelta) = 0;

protected:
    ~AnimationSampler() = default;

private:
    friend class AnimationSystem;
    int _samplerSlot = -1;
};

class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(AnimationSampler& sampler);
    void Remove(AnimationSampler& sampler);
    int Count() const;

    // Samples every registered sampler in the order they were added; the runtime calls it once per frame.
    void Update(float scaledDelta, float unscaledDelta);

private:
    void Compact();

    Runtime& _runtime;
    std::vector<AnimationSampler*> _samplers;
    bool _dirty = false;
    bool _updating = false;
};

}  // namespace platform
