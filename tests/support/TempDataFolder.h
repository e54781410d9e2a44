// A saved-data folder of a test's own: the program's data folder points to a fresh temporary folder
// for the object's life and back to what it was afterwards, and the folder is removed.
#pragma once

#include "io/DataFolder.h"
#include "support/TempAssets.h"

#include <filesystem>

namespace testing_support {

class TempDataFolder {
public:
    TempDataFolder() : _previous(platform::DataFolder::Path()) { platform::DataFolder::SetPath(_folder.Root()); }
    ~TempDataFolder() { platform::DataFolder::SetPath(_previous); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Root() const { return _folder.Root(); }
    std::filesystem::path File(const std::string& name) const { return _folder.Root() / name; }

private:
    TempAssets _folder;
    std::filesystem::path _previous;
};

}  // namespace testing_support
