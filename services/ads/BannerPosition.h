// Where a banner sits.
#pragma once

#include <string_view>

namespace Velnora::Orbelkit {

enum class BannerPosition : int { TOP = 1, BOTTOM = 2 };

constexpr std::string_view ToString(BannerPosition position) {
    return position == BannerPosition::TOP ? "TOP" : "BOTTOM";
}

}  // namespace Velnora::Orbelkit
