/*
 * Reads three switches from the game's settings block and the haptics state from the platform, so
 * vibration and haptics can differ in the report.
 */
#include "SettingsReport.h"

#include "game/flow/DataManager.h"

#include "haptics/Haptics.h"

void ReportSettings(nlohmann::json& report) {
    Rillway::DataSettings& settings = Rillway::DataManager::DataSettings();
    report["settings"] = {
        {"sound", settings.SoundEnabled().Data()},
        {"music", settings.MusicEnabled().Data()},
        {"vibration", settings.VibrationEnabled().Data()},
        {"haptics", platform::Haptics::Enabled()},
    };
}
