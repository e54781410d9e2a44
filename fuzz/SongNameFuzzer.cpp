// The rule from a song's title to its stems' cache files, on any name: the catalogue's combined name
// ("Title_Artist") gives the title, and each stem's file "<title>_<j>.mp3" is a plain file of the data
// folder, different for each stem, and the title exactly as it stands when it needs no change.
#include "FuzzSupport.h"

#include "core/Format.h"
#include "io/DataFolder.h"
#include "songs/SongCache.h"
#include "songs/SongConfig.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

bool NeedsNoChange(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') return false;
    }
    return true;
}

void CheckStems(const std::string& title) {
    std::set<std::string> files;
    for (int j = 0; j < Lyrant::SongConfig::StemCount; ++j) {
        // The loader's own spelling of a stem's name.
        const std::string fileName = platform::FormatComposite("{0}_{1}", title, j);
        const std::string safe = Lyrant::SongCache::SafeName(fileName);
        const std::filesystem::path path = Lyrant::SongCache::PathOf(fileName);
        fuzz_support::Expect(path.parent_path() == platform::DataFolder::Path(), "a stem's file is in the data folder");
        fuzz_support::Expect(path.filename() == safe + Lyrant::SongCache::Extension, "the file is the safe name");
        fuzz_support::Expect(safe.size() == fileName.size(), "a safe name keeps the name's length");
        fuzz_support::Expect(safe.find("..") == std::string::npos, "a safe name has no run of dots");
        for (char c : safe) {
            const auto byte = static_cast<unsigned char>(c);
            fuzz_support::Expect(byte != '/' && byte != '\\' && byte >= 0x20 && byte != 0x7F,
                                 "a safe name has no separator or control character");
        }
        if (NeedsNoChange(fileName)) fuzz_support::Expect(safe == fileName, "a plain name stands as it is");
        files.insert(safe);
    }
    fuzz_support::Expect(files.size() == static_cast<std::size_t>(Lyrant::SongConfig::StemCount),
                         "each stem has a file of its own");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::DataFolder::SetPath(fuzz_support::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    // The name as a title of its own, and as the combined name a prepared table spells.
    CheckStems(name);
    try {
        const Lyrant::SongConfig config(1, name, {});
        CheckStems(config.Name());
        CheckStems(config.Author());
    } catch (const std::invalid_argument&) {
        fuzz_support::Expect(name.find('_') == std::string::npos, "only a name without an artist is refused");
    }
    return 0;
}
