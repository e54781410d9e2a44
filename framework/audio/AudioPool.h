// AudioPool: a pool of audio sources. A source is busy exactly while it plays, from the moment it is
// started: a one-shot gives its source back by ending, and a paused or stopped source is free. A
// source whose component is switched off is never handed out. Sources are never deactivated.
#pragma once

#include "framework/audio/ComponentPool.h"

#include "audio/AudioSource.h"

namespace Halcor {

class AudioPool : public ComponentPool<platform::AudioSource> {
public:
    AudioPool(platform::Ref<platform::AudioSource> templateSource, platform::Transform& root, int initAtStart)
        : ComponentPool(std::move(templateSource), root, DeferFill{}) {
        Fill(initAtStart);
    }

    bool IsEnabled(platform::AudioSource& source) const override { return !source.Enabled() || source.IsPlaying(); }
    void SetEnabled(platform::AudioSource&, bool) override {}
};

}  // namespace Halcor
