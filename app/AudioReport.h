// The "audio" section of the run report: the mixer in use, the sources and the volumes of the two
// channels, and where each playing music source is, so that a check can see whether stems started
// together are still together.
#pragma once

#include <nlohmann/json.hpp>

// report["audio"] = {"backend": "openal" | "null", "soundSources": N, "musicSources": N,
// "soundVolume": 0 to 1, "musicVolume": 0 to 1 (null before the channels exist),
// "musicPositions": [samples of each playing music source, in the pool's order]}.
void ReportAudio(nlohmann::json& report);
