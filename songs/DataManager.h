// The song template's saved blocks: the switches and the progress, each in a file named by its
// class's full name, loaded at first use and kept in memory until the process ends. Save writes both.
#pragma once

#include "songs/DataProgress.h"
#include "songs/DataSettings.h"

#include <memory>
#include <string>

namespace Lyrant {

class DataManager {
public:
    static inline const std::string DataSettingsPath{Lyrant::DataSettings::TypeName};
    static inline const std::string DataProgressPath{Lyrant::DataProgress::TypeName};

    static Lyrant::DataSettings& DataSettings();
    static Lyrant::DataProgress& DataProgress();
    // The switches, then the progress; an error propagates, and the blocks after it are not written.
    static void Save();
    // Deletes both files and empties both slots.
    static void Clear();

private:
    static inline std::unique_ptr<Lyrant::DataSettings> _dataSettings;
    static inline std::unique_ptr<Lyrant::DataProgress> _dataProgress;
};

}  // namespace Lyrant
