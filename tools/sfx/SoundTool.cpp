// rillway_sfx: writes the game's sound effects as small mp3 files into a folder of the packaged
// resources (by default assets/Audio): ButtonClick.mp3 and SfxWin.mp3. With --wav it writes the
// same sounds as WAV files beside them, for listening.
//   build/release/tools/sfx/rillway_sfx [FOLDER] [--wav]
#include "mp3/Mp3Encoder.h"
#include "sfx/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // A failed open leaves the stream in a failed state and makes the write do nothing, so the one
    // check below covers both.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> Wav(const std::vector<float>& sound) {
    // A 44-byte header, then two bytes for each mono sample: 3087 samples make 6174 data bytes and
    // a file of 6218.
    std::vector<std::uint8_t> bytes(44 + sound.size() * 2);
    // Writes the low `size` bytes of `value`, lowest first, whatever the machine's own byte order:
    // 44100 (0xAC44) is stored as 44 AC 00 00.
    auto put = [&bytes](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    const auto data = static_cast<std::uint32_t>(sound.size() * 2);
    std::copy_n("RIFF", 4, bytes.begin());
    // The RIFF size leaves out the first eight bytes of the file, hence 36 and not 44.
    put(4, 36 + data, 4);
    std::copy_n("WAVEfmt ", 8, bytes.begin() + 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, rillway_tools::kEffectRate, 4);
    put(28, rillway_tools::kEffectRate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::copy_n("data", 4, bytes.begin() + 36);
    put(40, data, 4);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // The same scaling as in EncodeMp3, so the WAV holds the very samples the mp3 was encoded
        // from.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sound[i], -1.0f, 1.0f) * 32767.0f));
        put(44 + 2 * i, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = "assets/Audio";
    bool wav = false;
    // The last folder named wins. `--wav` has to be tested before the general `--` prefix, which
    // rejects every other such option with exit code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--wav") {
            wav = true;
        } else if (argument.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: rillway_sfx [FOLDER] [--wav]\n");
            return 2;
        } else {
            folder = argument;
        }
    }
    try {
        std::filesystem::create_directories(folder);
        for (const rillway_tools::Effect& effect : rillway_tools::kEffects) {
            const std::vector<float> sound = effect.make();
            // The bit rate of 0 is not used, because a vbrQuality of 0 or more selects variable
            // bit rate. SoundToolTest passes the same settings and compares bytes, so change both
            // together.
            const auto mp3 = rillway_tools::EncodeMp3(sound, {rillway_tools::kEffectRate, 1, 0, effect.vbrQuality});
            const auto file = folder / (std::string(effect.name) + ".mp3");
            WriteFile(file, mp3);
            std::printf("%s: %.3f s, %zu bytes\n", file.string().c_str(),
                        static_cast<double>(sound.size()) / rillway_tools::kEffectRate, mp3.size());
            if (wav) WriteFile(folder / (std::string(effect.name) + ".wav"), Wav(sound));
        }
    } catch (const std::exception& error) {
        // Files written before the error stay in the folder.
        std::fprintf(stderr, "rillway_sfx: %s\n", error.what());
        return 1;
    }
    return 0;
}
