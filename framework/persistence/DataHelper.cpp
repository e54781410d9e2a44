#include "framework/persistence/DataHelper.h"

#include "io/DataFolder.h"

#include <stdexcept>
#include <system_error>

namespace Halcor {
namespace {
// True when `file` holds an intact block of this type (its frame checks out).
bool HoldsGoodBlock(const std::filesystem::path& file, std::string_view tag) {
    try {
        auto bytes = platform::SafeFile::Read(file, platform::BlockFrame::kMaxSize);
        if (!bytes) return false;
        platform::BlockFrame::Unwrap(*bytes, tag);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::filesystem::path DataHelper::PathOf(const std::string& filePath) {
    if (filePath.empty() || filePath == "." || filePath == ".." ||
        filePath.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        throw std::invalid_argument("a saved block's file name must be a plain name, not \"" + filePath + "\"");
    }
    return platform::DataFolder::Path() / filePath;
}

std::filesystem::path DataHelper::BackupOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

void DataHelper::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string_view tag) {
    // Only a version that checks out may replace the backup: a damaged file never pushes out a good copy.
    const std::filesystem::path backup = BackupOf(file);
    platform::SafeFile::Replace(file, bytes, HoldsGoodBlock(file, tag) ? &backup : nullptr);
}

void DataHelper::Delete(const std::string& filePath) {
    const std::filesystem::path file = PathOf(filePath);
    for (const std::filesystem::path& each : {file, BackupOf(file), platform::SafeFile::TemporaryOf(file)}) {
        std::error_code error;
        std::filesystem::remove(each, error);
        if (error) throw platform::IoError("cannot delete " + each.string() + ": " + error.message());
    }
}

}  // namespace Halcor
