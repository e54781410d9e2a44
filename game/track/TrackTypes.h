// The kinds of slide piece, of control point and of decoration.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace Rillway {

// Gives the slide's enums explicit 32-bit values and pairs each value with its name, one table per
// enum, reached through overloads of a single function.
enum class TrackType : std::int32_t { Bump = 0, Fun = 1, End = 2 };
enum class TrackPointType : std::int32_t { Normal = 0, Bump = 1, BumpPeak = 2 };
enum class DecorType : std::int32_t { Small = 0, Medium = 1, Big = 2 };

// The argument's value is ignored; its type alone picks the overload. The table is static so the
// returned span stays valid, and a new enumerator needs a row here to have a name.
inline auto EnumNames(TrackType) {
    static constexpr std::pair<TrackType, std::string_view> names[] = {
        {TrackType::Bump, "Bump"}, {TrackType::Fun, "Fun"}, {TrackType::End, "End"}};
    return std::span(names);
}

inline auto EnumNames(TrackPointType) {
    static constexpr std::pair<TrackPointType, std::string_view> names[] = {
        {TrackPointType::Normal, "Normal"}, {TrackPointType::Bump, "Bump"}, {TrackPointType::BumpPeak, "BumpPeak"}};
    return std::span(names);
}

inline auto EnumNames(DecorType) {
    static constexpr std::pair<DecorType, std::string_view> names[] = {
        {DecorType::Small, "Small"}, {DecorType::Medium, "Medium"}, {DecorType::Big, "Big"}};
    return std::span(names);
}

}  // namespace Rillway
