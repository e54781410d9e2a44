/*
 * Gives access to three lazily loaded blocks held in static pointers. Save and Init go through the
 * same accessors as other callers, so they work whether or not a block was used before.
 */
#include "game/flow/DataManager.h"

#include "framework/persistence/DataHelper.h"

namespace Rillway {

using Halcor::DataHelper;

DataSettings& DataManager::DataSettings() { return DataHelper::SafeLoad(_dataSettings, DataSettingsPath); }
DataProgress& DataManager::DataProgress() { return DataHelper::SafeLoad(_dataProgress, DataProgressPath); }
DataPlayer& DataManager::DataPlayer() { return DataHelper::SafeLoad(_dataPlayer, DataPlayerPath); }

void DataManager::Save() {
    DataHelper::Save(DataSettings(), DataSettingsPath);
    DataHelper::Save(DataProgress(), DataProgressPath);
    DataHelper::Save(DataPlayer(), DataPlayerPath);
}

void DataManager::Init() { DataProgress().Init(); }

void DataManager::Clear() {
    DataHelper::Delete(DataSettingsPath);
    DataHelper::Delete(DataProgressPath);
    DataHelper::Delete(DataPlayerPath);
    // Destroys the blocks in memory, so references obtained earlier dangle and handlers attached
    // to their values are lost.
    _dataSettings.reset();
    _dataProgress.reset();
    _dataPlayer.reset();
}

}  // namespace Rillway
