// The "services" and "ads" sections of the run report: every service of the bootstrap with its
// status, and what the ad gateway did.
#pragma once

#include <nlohmann/json.hpp>

// "services": [{"name": short class name, "status": "None" | "Initializing" | "Available" |
// "Unvailable" | null}, ...] in the bootstrap's order (empty without a bootstrap), and
// "ads": {"requests", "shows", "rewards", "failures"}.
void ReportServices(nlohmann::json& report);
