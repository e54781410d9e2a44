// A sound or a piece of music: an mp3 file in the packaged resources or anywhere else (the data
// folder's downloaded songs), streamed by the sources that play it, never decoded whole. A clip
// knows its length in samples and seconds once opened; a clip document names its file as a path
// in the packaged resources ("file": "Audio/ButtonClick.mp3").
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "audio/AudioFormat.h"
#include "core/TypeName.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// What the players of a clip share: its file and its length, fixed once the clip is opened.
struct ClipInfo {
    std::filesystem::path file;
    std::int64_t samples = 0;
};

// The file of a clip document: a path inside the packaged resources, checked when the document loads.
struct ClipFile {
    std::string resource;
    std::filesystem::path path;
};

template <>
struct FieldCodec<ClipFile> : PlainCopy<ClipFile> {
    static void Read(const Json& value, ClipFile& target, ReadContext& context);
};

class AudioClip : public DataAsset {
    RW_TYPE_NAME("platform.AudioClip");

public:
    AudioClip() = default;
    // A clip of the mp3 file `file`, opened at once; throws AudioError when it does not decode.
    static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file);

    // The file as the document names it, or the path of a clip made from a file.
    const std::string& File() const { return _file.resource; }
    // Opens the clip on first use; throws AudioError naming the file when it does not decode.
    const std::shared_ptr<const ClipInfo>& Info() const;
    std::int64_t Samples() const { return Info()->samples; }
    float Length() const { return static_cast<float>(Samples()) / AudioFormat::kSampleRate; }
    int Frequency() const { return AudioFormat::kSampleRate; }

    static void Describe(StructFields<AudioClip>& fields) { fields.Field("file", &AudioClip::_file); }

private:
    ClipFile _file;
    mutable std::shared_ptr<const ClipInfo> _info;
};

}  // namespace platform
