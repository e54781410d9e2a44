/*
 * Turns the path in a clip document into a file on disk while the document is read, and leaves
 * measuring the audio to the first call of Info, whose result is then shared.
 */
#include "audio/AudioClip.h"

#include "assets/AssetDatabase.h"
#include "audio/Mp3Decoder.h"

namespace platform {

void FieldCodec<ClipFile>::Read(const Json& value, ClipFile& target, ReadContext& context) {
    if (!value.is_string()) context.Fail("expected the path of an mp3 file in the packaged resources");
    std::string resource = value.get<std::string>();
    if (!context.Assets()) context.Fail("a clip's file needs the packaged resources");
    std::filesystem::path path;
    try {
        // A failed lookup is reported through the context, like the other errors in this field.
        path = context.Assets()->FileOf(resource, "");
    } catch (const AssetError& error) {
        context.Fail(error.what());
    }
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) context.Fail("there is no file " + resource);
    target = {std::move(resource), std::move(path)};
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    auto clip = std::make_unique<AudioClip>();
    clip->_file = {file.string(), file};
    clip->Info();
    return clip;
}

const std::shared_ptr<const ClipInfo>& AudioClip::Info() const {
    if (!_info) {
        // A default-constructed clip has no path until its document is read.
        if (_file.path.empty()) throw AudioError("an audio clip without a file");
        auto info = std::make_shared<ClipInfo>();
        info->file = _file.path;
        info->samples = Mp3Decoder::Measure(_file.path);
        // Stored only once Measure has succeeded: if it throws, `_info` stays null and the next
        // call tries again.
        _info = std::move(info);
    }
    return _info;
}

}  // namespace platform
