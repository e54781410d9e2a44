// A rewarded-video placement and its reward.
#pragma once

#include <cstdint>
#include <string>

namespace Velnora::Orbelkit {

struct AdPlacement {
    std::string PlacementName;
    std::string RewardName;
    std::int32_t RewardAmount = 0;
};

}  // namespace Velnora::Orbelkit
