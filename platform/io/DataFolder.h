// Where the program keeps its persistent files: the XDG data folder of the user ("rillway" inside
// $XDG_DATA_HOME, else ~/.local/share), unless the command line names another folder.
#pragma once

#include <filesystem>

namespace platform {

class DataFolder {
public:
    static std::filesystem::path Default();
    static const std::filesystem::path& Path();
    static void SetPath(std::filesystem::path path);
};

}  // namespace platform
