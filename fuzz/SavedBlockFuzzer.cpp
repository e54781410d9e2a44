// The saved-block reader on any bytes: the checked frame, the keyed archive behind it and the blocks the
// game saves, as files in the data folder and as bytes. The first byte picks the block type and how the
// rest is used: as a whole file, as a whole file whose checksum is made to fit (to reach past it), or
// as a payload wrapped in a good frame (to reach the archive). A block that loads saves, and its saved
// bytes load back into the same block.
#include "FuzzSupport.h"

#include "framework/persistence/DataHelper.h"
#include "game/flow/DataPlayer.h"
#include "game/flow/DataProgress.h"
#include "game/flow/DataSettings.h"
#include "io/DataFolder.h"
#include "serialize/BlockSerializer.h"
#include "serialize/Crc32.h"
#include "songs/DataProgress.h"
#include "songs/DataSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T>
void LoadAndSaveAgain(std::span<const std::uint8_t> bytes) {
    const std::string_view tag = platform::TypeNameOf<T>();
    T block;
    try {
        platform::DeserializeBlock(bytes, tag, block);
    } catch (const platform::FrameError&) {
        return;
    } catch (const platform::SerializeError&) {
        return;
    }
    block.Init();
    const Bytes saved = platform::SerializeBlock(tag, block);
    T again;
    platform::DeserializeBlock(saved, tag, again);
    again.Init();
    fuzz_support::Expect(platform::SerializeBlock(tag, again) == saved, "a loaded block saves the same bytes twice");
}

template <class T>
void Run(std::span<const std::uint8_t> rest, bool fixChecksum, bool asPayload) {
    if (asPayload) {
        if (rest.size() > platform::BlockFrame::kMaxPayload) return;
        LoadAndSaveAgain<T>(platform::BlockFrame::Wrap(platform::TypeNameOf<T>(), rest));
        return;
    }
    Bytes file(rest.begin(), rest.end());
    if (fixChecksum && file.size() >= 4) {
        const std::uint32_t crc = platform::Crc32(std::span(file).first(file.size() - 4));
        for (int i = 0; i < 4; ++i) file[file.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    LoadAndSaveAgain<T>(file);
    // The framework's load, from the data folder: it never throws, whatever the file holds.
    fuzz_support::WriteFile(Halcor::DataHelper::PathOf("Fuzz"), file);
    std::unique_ptr<T> loaded = Halcor::DataHelper::Load<T>("Fuzz");
    if (loaded) loaded->Init();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::DataFolder::SetPath(fuzz_support::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const bool fixChecksum = (mode & 0x10) != 0;
    const bool asPayload = (mode & 0x20) != 0;
    switch ((mode & 0x0F) % 5) {
        case 0: Run<Lyrant::DataProgress>(rest, fixChecksum, asPayload); break;
        case 1: Run<Lyrant::DataSettings>(rest, fixChecksum, asPayload); break;
        case 2: Run<Rillway::DataSettings>(rest, fixChecksum, asPayload); break;
        case 3: Run<Rillway::DataPlayer>(rest, fixChecksum, asPayload); break;
        default: Run<Rillway::DataProgress>(rest, fixChecksum, asPayload); break;
    }
    return 0;
}
