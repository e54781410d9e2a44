// A runtime with audio for the tests: clips written by the test, sources on objects of their own,
// frames of any length, and the choice of mixer (the silent one, or OpenAL's with a capture file).
#pragma once

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "support/Mp3Fixture.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace audio_testing {

using namespace platform;

enum class Mixer { Silent, OpenAl };

inline std::string MixerName(const ::testing::TestParamInfo<Mixer>& info) {
    return info.param == Mixer::Silent ? "Silent" : "OpenAl";
}

class AudioFixture {
protected:
    explicit AudioFixture(Mixer mixer = Mixer::Silent) {
        if (mixer == Mixer::OpenAl) Audio().Open({.capture = CaptureFile()});
    }

    AudioSystem& Audio() { return runtime.Extension<AudioSystem>(); }
    std::filesystem::path CaptureFile() const { return folder.Root() / "capture.wav"; }

    AudioClip& Clip(const std::vector<float>& samples, int rate = 44100) {
        const auto file = folder.Root() / ("clip" + std::to_string(_clips.size()) + ".mp3");
        testing_support::WriteMp3(file, samples, rate);
        _clips.push_back(AudioClip::FromFile(file));
        return *_clips.back();
    }
    AudioSource& Source(AudioClip& clip) {
        auto& source = runtime.CreateObject("Source " + std::to_string(++_sources)).AddComponent<AudioSource>();
        source.SetClip(&clip);
        return source;
    }
    void Frame(double seconds = 1.0 / 60.0) { runtime.RunFrame(seconds); }
    // Ends the capture, so that its file is complete.
    testing_support::Capture FinishCapture() {
        Audio().Close();
        return testing_support::ReadCapture(CaptureFile());
    }

    testing_support::TempAssets folder;
    Runtime runtime;

private:
    std::vector<std::unique_ptr<AudioClip>> _clips;
    int _sources = 0;
};

}  // namespace audio_testing
