// Composite formats with numbered placeholders, such as "{0}_{1}", filled at run time.
#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform {

// Formats a pattern only known at run time. A malformed pattern throws fmt::format_error.
template <typename... Args>
std::string FormatComposite(std::string_view pattern, const Args&... args) {
    return fmt::vformat(pattern, fmt::make_format_args(args...));
}

}  // namespace platform
