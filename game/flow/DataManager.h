// DataManager: the owner of the game's three saved blocks, each loaded from its file in the data
// folder (or made with its defaults) at its first use and kept for the rest of the run. They are
// written together by Save, which the game master calls when the application goes to the background
// or quits.
#pragma once

#include "game/flow/DataPlayer.h"
#include "game/flow/DataProgress.h"
#include "game/flow/DataSettings.h"

#include <memory>
#include <string>

namespace Rillway {

class DataManager {
public:
    static inline const std::string DataSettingsPath = "DataSettings";
    static inline const std::string DataProgressPath = "DataProgress";
    static inline const std::string DataPlayerPath = "DataPlayer";

    static ::Rillway::DataSettings& DataSettings();
    static ::Rillway::DataProgress& DataProgress();
    static ::Rillway::DataPlayer& DataPlayer();

    // Writes the settings, then the progress, then the player block, loading any not used yet, so
    // that every save writes all three files. An error stops the save at the failing block.
    static void Save();
    // Runs the progress block's Init.
    static void Init();
    // Deletes the three files and forgets the loaded blocks: the next use starts from the defaults.
    static void Clear();

private:
    static inline std::unique_ptr<::Rillway::DataSettings> _dataSettings;
    static inline std::unique_ptr<::Rillway::DataProgress> _dataProgress;
    static inline std::unique_ptr<::Rillway::DataPlayer> _dataPlayer;
};

}  // namespace Rillway
