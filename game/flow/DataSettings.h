// The player's switches for sound effects, music and haptic feedback, saved as the block
// "DataSettings". Each switch is on until the player turns it off.
#pragma once

#include "framework/persistence/HData.h"
#include "framework/persistence/HDataBlock.h"

#include "core/TypeName.h"
#include "serialize/KeyedArchive.h"

#include <optional>

namespace Rillway {

class DataSettings : public Halcor::HDataBlock {
    RW_TYPE_NAME("Rillway.DataSettings");

public:
    // Valid once Init has run (the data manager runs it whenever it loads or makes the block).
    Halcor::HData<bool>& SoundEnabled() { return *_soundEnabled; }
    Halcor::HData<bool>& MusicEnabled() { return *_musicEnabled; }
    Halcor::HData<bool>& VibrationEnabled() { return *_vibrationEnabled; }

    // Each missing switch is made on; stored ones keep their values.
    void Init() override;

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

}  // namespace Rillway
