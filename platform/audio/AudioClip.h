// A sound or a piece of music: an mp3 file, in the packaged resources or the data folder, and its
// length once known. Decoding and playback belong to the audio sources that play it.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"

#include <string>

namespace platform {

class AudioClip : public DataAsset {
    RW_TYPE_NAME("platform.AudioClip");

public:
    const std::string& File() const { return _file; }
    void SetFile(std::string file) { _file = std::move(file); }
    // Seconds; 0 until the clip has been measured or decoded.
    float Length() const { return _length; }
    void SetLength(float seconds) { _length = seconds; }

    static void Describe(StructFields<AudioClip>& fields) {
        fields.Field("file", &AudioClip::_file).Field("length", &AudioClip::_length);
    }

private:
    std::string _file;
    float _length = 0.0f;
};

}  // namespace platform
