/*
 * Hashes files in fixed-size pieces and builds two kinds of digest from that: one for each file,
 * keyed by its path, and one for a whole list of files. The maps of the first kind can then be
 * compared in words. Reading failures throw, so a digest never stands for half a file.
 */
#include "ContentDigest.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using platform::Fnv1a;

void AddFile(Fnv1a& digest, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        // The last read usually comes up short and ends the loop, but gcount still tells how many
        // bytes it brought, so the tail is hashed too.
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        digest.Add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
}

}  // namespace

std::map<std::string, std::string> DigestGameContent(const fs::path& assetsRoot) {
    std::map<std::string, std::string> digests;
    for (const std::string_view folder : kGameContentFolders) {
        const fs::path root = assetsRoot / folder;
        std::error_code error;
        // A folder that is not there adds no entries and is no error; a later comparison shows its
        // files as missing.
        if (!fs::is_directory(root, error)) continue;
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            Fnv1a digest;
            AddFile(digest, it->path());
            // Forward slashes on every platform keep the keys comparable.
            digests[it->path().lexically_relative(assetsRoot).generic_string()] = digest.Hex();
        }
        if (error) throw std::runtime_error("cannot list " + root.string() + ": " + error.message());
    }
    return digests;
}

std::string DigestFiles(const std::vector<fs::path>& files) {
    Fnv1a digest;
    for (const fs::path& file : files) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        if (error) throw std::runtime_error("cannot read " + file.string() + ": " + error.message());
        // The length keeps file boundaries in the digest: "ab" then "c" is hashed as "2:ab1:c",
        // "a" then "bc" as "1:a2:bc".
        digest.Add(std::to_string(size) + ":");
        AddFile(digest, file);
    }
    return digest.Hex();
}

std::string DescribeContentDifference(const std::map<std::string, std::string>& recorded,
                                      const std::map<std::string, std::string>& present) {
    // Recorded files are checked first, in path order, so a renamed file is told as missing and
    // not as new.
    for (const auto& [file, digest] : recorded) {
        auto found = present.find(file);
        if (found == present.end()) return file + " is missing";
        if (found->second != digest) return file + " changed";
    }
    for (const auto& [file, digest] : present) {
        if (!recorded.contains(file)) return file + " is new";
    }
    return {};
}
