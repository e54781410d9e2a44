// The "settings" section of the run report: the player's switches as the game's settings block holds
// them, and whether the haptics are on.
#pragma once

#include <nlohmann/json.hpp>

// report["settings"] = {"sound": bool, "music": bool, "vibration": bool, "haptics": bool}.
void ReportSettings(nlohmann::json& report);
