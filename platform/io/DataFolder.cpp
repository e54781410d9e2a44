/*
 * Keeps one process-wide folder path, worked out from the environment on first use and replaceable
 * afterwards. Nothing here creates the folder.
 */
#include "io/DataFolder.h"

#include <cstdlib>

namespace platform {
namespace {
std::filesystem::path& Current() {
    static std::filesystem::path path = DataFolder::Default();
    return path;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks, and the search falls
    // through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "rillway";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "rillway";
    }
    return std::filesystem::current_path() / "rillway-data";
}

const std::filesystem::path& DataFolder::Path() { return Current(); }

void DataFolder::SetPath(std::filesystem::path path) { Current() = std::move(path); }

}  // namespace platform
