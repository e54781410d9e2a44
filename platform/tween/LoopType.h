// How the passes of a looping tween follow each other: each from the start again, back and forth,
// or each continuing from where the previous one ended.
#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace platform {

enum class LoopType {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // odd passes run backwards, along the mirrored curve
    Incremental,  // every pass adds the change of one pass (start + k * (end - start)); sequences restart
};

inline constexpr std::pair<LoopType, std::string_view> kLoopTypeNames[] = {
    {LoopType::Restart, "Restart"},
    {LoopType::Yoyo, "Yoyo"},
    {LoopType::Incremental, "Incremental"},
};
inline std::span<const std::pair<LoopType, std::string_view>> EnumNames(LoopType) {
    return kLoopTypeNames;
}

}  // namespace platform
