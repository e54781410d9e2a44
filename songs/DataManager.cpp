/*
 * Hands out the two saved blocks through SafeLoad, which works on the in-memory slot and its file,
 * so callers, Save included, reach a block only through its accessor.
 */
#include "songs/DataManager.h"

#include "framework/persistence/DataHelper.h"

namespace Lyrant {

Lyrant::DataSettings& DataManager::DataSettings() { return Halcor::DataHelper::SafeLoad(_dataSettings, DataSettingsPath); }

Lyrant::DataProgress& DataManager::DataProgress() { return Halcor::DataHelper::SafeLoad(_dataProgress, DataProgressPath); }

void DataManager::Save() {
    Halcor::DataHelper::Save(DataSettings(), DataSettingsPath);
    Halcor::DataHelper::Save(DataProgress(), DataProgressPath);
}

void DataManager::Clear() {
    Halcor::DataHelper::Delete(DataSettingsPath);
    Halcor::DataHelper::Delete(DataProgressPath);
    _dataSettings.reset();
    _dataProgress.reset();
}

}  // namespace Lyrant
