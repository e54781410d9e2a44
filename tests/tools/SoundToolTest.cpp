// The shipped effects are what the sound tool makes: the same synthesis, run twice, gives the same
// sound, and encoding it as the tool does gives the packaged file byte for byte. A change to the
// synthesis that was not written out with the tool shows here.
#include "mp3/Mp3Encoder.h"
#include "sfx/Effects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(SoundToolTest, ThePackagedEffectsAreTheToolsOutput) {
    for (const rillway_tools::Effect& effect : rillway_tools::kEffects) {
        const std::vector<float> sound = effect.make();
        EXPECT_EQ(sound, effect.make()) << effect.name;
        const auto encoded = rillway_tools::EncodeMp3(sound, {rillway_tools::kEffectRate, 1, 0, effect.vbrQuality});
        std::ifstream in(std::filesystem::path(RILLWAY_ASSETS_DIR) / "Audio" / (std::string(effect.name) + ".mp3"),
                         std::ios::binary);
        const std::vector<std::uint8_t> shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(encoded, shipped) << effect.name << ": run build/release/tools/sfx/rillway_sfx";
        EXPECT_LT(shipped.size(), 12u * 1024) << effect.name << " stays a small file";
    }
}

}  // namespace
