// What the ad units share: their log (the SDK's IDebug service when there is one, nothing otherwise),
// the analytics sink, the shared ad context, and safe invocation of the game's handlers.
#pragma once

#include "services/ads/AdsContext.h"
#include "services/core/IAnalytics.h"
#include "services/core/IDebug.h"

#include <exception>
#include <string>

namespace Velnora::Orbelkit::AdUnitSupport {

void Log(const std::string& text, LogType type = LogType::Log);
// The first service that implements IAnalytics, or null (also without a bootstrap).
IAnalytics* Analytics();
// The registered ad context, or `fallback` when there is none.
AdsContext& Context(AdsContext& fallback);
// What a failing handler of a safe invocation leads to.
void ReportHandlerError(const std::exception& error);

// Calls every handler of `list`; one that fails is logged and the others still run.
template <typename List, typename... Args>
void SafeInvoke(const List& list, Args&&... args) {
    list.InvokeEach([](const std::exception& error) { ReportHandlerError(error); }, std::forward<Args>(args)...);
}

}  // namespace Velnora::Orbelkit::AdUnitSupport
