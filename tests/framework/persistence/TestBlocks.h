// Saved blocks of the tests' own: a switch block in the shape the game's settings take, and the
// same block as an older build knew it, before its third switch existed.
#pragma once

#include "framework/persistence/HData.h"
#include "framework/persistence/HDataBlock.h"

#include "core/TypeName.h"

#include <optional>

namespace persistence_testing {

class Switches : public Halcor::HDataBlock {
    RW_TYPE_NAME("Test.Switches");

public:
    Halcor::HData<bool>& Sound() { return *_soundEnabled; }
    Halcor::HData<bool>& Music() { return *_musicEnabled; }
    Halcor::HData<bool>& Vibration() { return *_vibrationEnabled; }
    int InitCalls() const { return _initCalls; }

    void Init() override {
        ++_initCalls;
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
    int _initCalls = 0;
};

// The block of an older build: the same type, two switches.
class SwitchesBeforeVibration : public Halcor::HDataBlock {
    RW_TYPE_NAME("Test.Switches");

public:
    void Init() override {
        if (!_soundEnabled) _soundEnabled.emplace(true);
        if (!_musicEnabled) _musicEnabled.emplace(true);
    }
    void Set(bool sound, bool music) {
        Init();
        _soundEnabled->SetData(sound);
        _musicEnabled->SetData(music);
    }

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_soundEnabled", _soundEnabled), platform::Field("_musicEnabled", _musicEnabled));
    }

private:
    std::optional<Halcor::HData<bool>> _soundEnabled;
    std::optional<Halcor::HData<bool>> _musicEnabled;
};

}  // namespace persistence_testing
