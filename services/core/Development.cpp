/*
 * Maps the SDK's log kinds onto three levels of the runtime's log, under one tag and behind one
 * switch.
 */
#include "services/core/Development.h"

#include "core/Log.h"

namespace Velnora::Orbelkit {
namespace {
constexpr const char* kTag = "services";
}  // namespace

void Development::Log(const std::string& s, LogType type) {
    if (!isActiveLog) return;
    switch (type) {
        case LogType::Warning: platform::Log::Write(platform::LogLevel::Warning, kTag, s); break;
        case LogType::Log: platform::Log::Write(platform::LogLevel::Info, kTag, s); break;
        case LogType::Assert: break;
        // Error and Exception land here, as does a number outside the enum.
        default: platform::Log::Write(platform::LogLevel::Error, kTag, s); break;
    }
}

void Development::SetActiveLog(bool isActive) {
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    // In a debug build the result is true even for SetActiveLog(false).
    isActiveLog = isActive || debugBuild;
}

}  // namespace Velnora::Orbelkit
