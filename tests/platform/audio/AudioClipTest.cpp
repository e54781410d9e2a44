// Clips: exact lengths from their files, whatever the file's rate; a file that is not a playable mp3
// is an error that names it; a clip document's file must lie in the packaged resources.
#include "AudioFixture.h"

#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "assets/TypeRegistry.h"
#include "audio/Mp3Decoder.h"

#include <fstream>

namespace {

using namespace audio_testing;

// Frames the decoder gives from the start of `file` to its end.
std::int64_t DecodedFrames(const std::filesystem::path& file) {
    // The buffer holds two 16-bit values a frame, while Read takes and returns counts of frames,
    // so 4096 frames need 8192 values. A return of 0 ends the loop, and the check of Error()
    // afterwards tells the real end of the file from a decoder that gave up early.
    Mp3Decoder decoder;
    decoder.Open(file);
    std::vector<std::int16_t> buffer(4096 * 2);
    std::int64_t total = 0;
    while (std::size_t got = decoder.Read(buffer.data(), 4096)) total += static_cast<std::int64_t>(got);
    EXPECT_TRUE(decoder.Error().empty()) << decoder.Error();
    return total;
}

// An mp3 stores sound in blocks of 1152 samples, and none of these lengths is a multiple of that:
// 44100 is 38 blocks and 324 samples. The counts therefore match only if the encoder's delay and
// padding are left out. Decoding the file afterwards proves that the length reported on opening is
// the one that playback delivers.
TEST(AudioClipTest, KnowsItsExactLengthOnceOpened) {
    testing_support::TempAssets folder;
    for (std::size_t frames : {1u, 1000u, 44100u, 123457u}) {
        const auto file = testing_support::WriteMp3(folder.Root() / "tone.mp3", testing_support::Tone(frames, 440, 0.3));
        auto clip = AudioClip::FromFile(file);
        EXPECT_EQ(clip->Samples(), static_cast<std::int64_t>(frames));
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(frames) / 44100.0f);
        EXPECT_EQ(DecodedFrames(file), clip->Samples());
    }
    // Other rates are resampled to the mixing rate; the length is in the mixing rate's samples.
    for (int rate : {22050, 48000}) {
        // As many samples as the rate make one second, so either file should come to 44100 samples
        // after resampling. Two samples of slack are left for the resampler's rounding, but none
        // between the reported and the decoded count.
        const auto file =
            testing_support::WriteMp3(folder.Root() / "rate.mp3", testing_support::Tone(rate, 440, 0.3, rate), rate);
        auto clip = AudioClip::FromFile(file);
        EXPECT_NEAR(clip->Samples(), 44100, 2) << rate;
        EXPECT_EQ(DecodedFrames(file), clip->Samples()) << rate;
    }
}

TEST(AudioClipTest, AFileThatIsNoPlayableMp3IsAnErrorNamingIt) {
    testing_support::TempAssets folder;
    folder.Write("empty", "", ".mp3");
    // The noise comes from a linear congruential generator with a fixed start, so each run tests
    // the same bytes. The shift by 16 takes the middle bits, because the lowest bits of such a
    // generator repeat after a few steps.
    std::string noise(5000, '\0');
    std::uint32_t state = 3;
    for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    folder.Write("noise", noise, ".mp3");
    for (const char* name : {"missing.mp3", "empty.mp3", "noise.mp3"}) {
        try {
            AudioClip::FromFile(folder.Root() / name);
            // Without this line a file that opened would pass the test unnoticed. An exception of
            // another type is not caught here and fails the test as well.
            ADD_FAILURE() << name << " opened";
        } catch (const AudioError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

TEST(AudioClipTest, AClipDocumentNamesAFileOfThePackagedResources) {
    TypeRegistry::Global().Register<AudioClip>();
    testing_support::TempAssets assets;
    testing_support::WriteMp3(assets.Root() / "Audio" / "Drop.mp3", testing_support::Tone(2000, 660, 0.3));
    // The four documents differ only in their "file" value: one that exists, one with no file
    // behind it, one that climbs out of the root with "..", and one that is a number instead of a
    // string.
    assets.Write("Audio/Drop", R"({"type": "platform.AudioClip", "file": "Audio/Drop.mp3"})");
    assets.Write("Audio/Gone", R"({"type": "platform.AudioClip", "file": "Audio/Gone.mp3"})");
    assets.Write("Audio/Outside", R"({"type": "platform.AudioClip", "file": "../Drop.mp3"})");
    assets.Write("Audio/Number", R"({"type": "platform.AudioClip", "file": 3})");
    // Declared after the assets, so the runtime is destroyed before the temporary folder it loads
    // from.
    Runtime runtime{AssetDatabase::At(assets.Root())};
    AudioClip* clip = AssetDatabase::Of(runtime).Load<AudioClip>("Audio/Drop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->File(), "Audio/Drop.mp3");
    EXPECT_EQ(clip->Samples(), 2000);
    for (const char* bad : {"Audio/Gone", "Audio/Outside", "Audio/Number"}) {
        try {
            AssetDatabase::Of(runtime).Load<AudioClip>(bad);
            ADD_FAILURE() << bad << " loaded";
        } catch (const AssetError& error) {
            const std::string message = error.what();
            // The message must lead to the document, as in "Audio/Gone.json", and to the "file"
            // field in it.
            EXPECT_NE(message.find(std::string(bad) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find("file"), std::string::npos) << message;
        }
    }
}

}  // namespace
