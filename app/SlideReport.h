// The "slide" section of the run report: what the track generator and the dressing built.
#pragma once

#include <nlohmann/json.hpp>

// Fills report["slide"] when the game scene's generator exists; leaves the report alone otherwise.
void ReportSlide(nlohmann::json& report);
