// The song template's switch block: sound, music and vibration, each on by default, each telling its
// listeners of every change.
#pragma once

#include "core/TypeName.h"
#include "framework/persistence/HData.h"
#include "framework/persistence/HDataBlock.h"
#include "serialize/KeyedArchive.h"

#include <optional>

namespace Lyrant {

class DataSettings : public Halcor::HDataBlock {
    RW_TYPE_NAME("Lyrant.DataSettings");

public:
    Halcor::HData<bool>& SoundEnabled() { return *_soundEnabled; }
    Halcor::HData<bool>& MusicEnabled() { return *_musicEnabled; }
    Halcor::HData<bool>& VibrationEnabled() { return *_vibrationEnabled; }

    // A missing switch is made, holding true; loaded ones keep their values.
    void Init() override {
        if (!_soundEnabled) _soundEnabled.emplace(true);
        if (!_musicEnabled) _musicEnabled.emplace(true);
        if (!_vibrationEnabled) _vibrationEnabled.emplace(true);
    }

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_soundEnabled", _soundEnabled), platform::Field("_musicEnabled", _musicEnabled),
                platform::Field("_vibrationEnabled", _vibrationEnabled));
    }

private:
    std::optional<Halcor::HData<bool>> _soundEnabled;
    std::optional<Halcor::HData<bool>> _musicEnabled;
    std::optional<Halcor::HData<bool>> _vibrationEnabled;
};

}  // namespace Lyrant
