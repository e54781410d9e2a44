// Debug logging, assertions and lines for development builds. They are compiled in only when the build
// defines HALCOR_DEBUG_LOG=1 (the RILLWAY_DEBUG_LOG option); otherwise every HDEBUG_* call, with the
// evaluation of its arguments, is removed. Messages are composite formats: "{0}" is the first argument.
#pragma once

#if defined(HALCOR_DEBUG_LOG) && HALCOR_DEBUG_LOG

#include "core/Color.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "render/DebugLines.h"

#include <string>
#include <string_view>

namespace Halcor {

struct HDebug {
    static constexpr std::string_view Tag = "debug";

    // Logs an error when `condition` is true; nothing else happens.
    template <typename... Args>
    static void AssertIfTrue(bool condition, std::string_view message, const Args&... args) {
        if (condition) Write(platform::LogLevel::Error, message, args...);
    }
    // Logs an error when `condition` is false.
    template <typename... Args>
    static void AssertIfFalse(bool condition, std::string_view message, const Args&... args) {
        if (!condition) Write(platform::LogLevel::Error, message, args...);
    }

    template <typename... Args>
    static void Log(std::string_view message, const Args&... args) {
        Write(platform::LogLevel::Info, message, args...);
    }
    // The message behind "[Namespace.Type]:".
    template <platform::NamedType T, typename... Args>
    static void Log(std::string_view message, const Args&... args) {
        platform::Log::Write(
            platform::LogLevel::Info, Tag,
            platform::FormatComposite("[{0}]:", T::TypeName) + platform::FormatComposite(message, args...));
    }
    template <typename... Args>
    static void LogWarning(std::string_view message, const Args&... args) {
        Write(platform::LogLevel::Warning, message, args...);
    }
    template <typename... Args>
    static void LogError(std::string_view message, const Args&... args) {
        Write(platform::LogLevel::Error, message, args...);
    }

    // A line for the current frame only.
    static void DrawLine(const platform::vec3& start, const platform::vec3& end,
                         const platform::Color& color) {
        platform::DebugLines::Add(start, end, color);
    }

private:
    template <typename... Args>
    static void Write(platform::LogLevel level, std::string_view message, const Args&... args) {
        platform::Log::Write(level, Tag, platform::FormatComposite(message, args...));
    }
};

}  // namespace Halcor

#define HDEBUG_ASSERT_IF_TRUE(...) ::Halcor::HDebug::AssertIfTrue(__VA_ARGS__)
#define HDEBUG_ASSERT_IF_FALSE(...) ::Halcor::HDebug::AssertIfFalse(__VA_ARGS__)
#define HDEBUG_LOG(...) ::Halcor::HDebug::Log(__VA_ARGS__)
#define HDEBUG_LOG_T(T, ...) ::Halcor::HDebug::Log<T>(__VA_ARGS__)
#define HDEBUG_WARNING(...) ::Halcor::HDebug::LogWarning(__VA_ARGS__)
#define HDEBUG_ERROR(...) ::Halcor::HDebug::LogError(__VA_ARGS__)
#define HDEBUG_DRAW_LINE(...) ::Halcor::HDebug::DrawLine(__VA_ARGS__)

#else

#define HDEBUG_ASSERT_IF_TRUE(...) ((void)0)
#define HDEBUG_ASSERT_IF_FALSE(...) ((void)0)
#define HDEBUG_LOG(...) ((void)0)
#define HDEBUG_LOG_T(T, ...) ((void)0)
#define HDEBUG_WARNING(...) ((void)0)
#define HDEBUG_ERROR(...) ((void)0)
#define HDEBUG_DRAW_LINE(...) ((void)0)

#endif
