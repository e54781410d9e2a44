// DataHelper: saved blocks as files of the persistent data folder, one file per block under the
// name its owner gives. A save never leaves a half-written file behind: the bytes go to a temporary
// file that reaches the disk before it is renamed over the old one, and the previous good version
// stays beside it as "<name>.bak". A load that finds its file missing or failing its check falls
// back to that copy before it gives up.
#pragma once

#include "framework/persistence/HDataBlock.h"

#include "core/TypeName.h"
#include "io/SafeFile.h"
#include "serialize/BlockSerializer.h"

#include <concepts>
#include <filesystem>
#include <memory>
#include <string>

namespace Halcor {

// A type that can be saved: named (the name is the file's type tag) and made without arguments.
template <typename T>
concept SavedType = platform::NamedType<T> && std::default_initializable<T>;

class DataHelper {
public:
    // Writes `data` to the file `filePath`, replacing its whole content. Errors propagate.
    template <SavedType T>
    static void Save(const T& data, const std::string& filePath) {
        const std::filesystem::path file = PathOf(filePath);
        const std::vector<std::uint8_t> bytes = platform::SerializeBlock(platform::TypeNameOf<T>(), data);
        Write(file, bytes, platform::TypeNameOf<T>());
    }

    // The block stored in `filePath` (or in its backup when the file is missing or damaged), or null.
    // Nothing is reported.
    template <SavedType T>
    static std::unique_ptr<T> Load(const std::string& filePath) {
        const std::filesystem::path file = PathOf(filePath);
        for (const std::filesystem::path& candidate : {file, BackupOf(file)}) {
            try {
                auto bytes = platform::SafeFile::Read(candidate, platform::BlockFrame::kMaxSize);
                if (!bytes) continue;
                auto block = std::make_unique<T>();
                platform::DeserializeBlock(*bytes, platform::TypeNameOf<T>(), *block);
                return block;
            } catch (const std::exception&) {
                // Unreadable: try the next copy.
            }
        }
        return nullptr;
    }

    // The block in the caller's slot, filled on first use from the file or with a new block, and
    // given its Init once per filling.
    template <SavedType T>
        requires std::derived_from<T, HDataBlock>
    static T& SafeLoad(std::unique_ptr<T>& data, const std::string& path) {
        if (data) return *data;
        data = Load<T>(path);
        if (!data) data = std::make_unique<T>();
        data->Init();
        return *data;
    }

    // Removes the file and its backup; a file that does not exist is no error.
    static void Delete(const std::string& filePath);

    // The file of a block name in the persistent data folder. A name must be a plain file name, so
    // that no block is ever written outside the folder.
    static std::filesystem::path PathOf(const std::string& filePath);
    static std::filesystem::path BackupOf(const std::filesystem::path& file);

private:
    static void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string_view tag);
};

}  // namespace Halcor
