/*
 * Registers the SDK's service classes with the process-wide registry, one module at a time,
 * through chained Add calls. The registry itself shows whether this was done: finding the core
 * module there ends the call before anything is added.
 */
#include "services/ServiceModules.h"

#include "services/ads/AdNetworkService.h"
#include "services/ads/AdsContext.h"
#include "services/ads/BannerAdUnit.h"
#include "services/ads/InterstitialAdUnit.h"
#include "services/ads/RewardedVideoAdUnit.h"
#include "services/analytics/EngagmentAnalytics.h"
#include "services/analytics/IAPAnalytics.h"
#include "services/attribution/AttributionAndroidService.h"
#include "services/attribution/AttributionIosService.h"
#include "services/attribution/AttributionLinuxService.h"
#include "services/attribution/AttributionMacService.h"
#include "services/attribution/AttributionWindowsService.h"
#include "services/core/Bootstrap.h"
#include "services/core/ConfigurationService.h"
#include "services/core/Development.h"
#include "services/core/DoOnMainThread.h"
#include "services/core/Utils.h"

namespace Velnora::Orbelkit {

void LoadServiceModules() {
    ServiceRegistry& registry = ServiceRegistry::Loaded();
    // The core module stands as the mark for all three: it is added first, so a second call finds
    // it and returns, and no module is listed twice.
    for (const auto& module : registry.Modules()) {
        if (module->Name() == Utils::kCoreModule) return;
    }
    registry.AddModule(Utils::kCoreModule)
        .Add<Bootstrap>()
        .Add<Development>()
        .Add<DoOnMainThread>()
        .Add<ConfigurationService>()
        .Add<EngagmentAnalytics>()
        .Add<IAPAnalytics>()
        .Add<AdsContext>();
    // The classes for the different platforms are all registered, whichever one the game runs on;
    // no choice between them is made here.
    registry.AddModule("Velnora.Vantrace")
        .Add<AttributionService>()
        .Add<AttributionEditorService>()
        .Add<AttributionAndroidService>()
        .Add<AttributionIosService>()
        .Add<AttributionMacService>()
        .Add<AttributionWindowsService>()
        .Add<AttributionLinuxService>();
    registry.AddModule("Velnora.Admesh")
        .Add<InterstitialAdUnit>()
        .Add<RewardedVideoAdUnit>()
        .Add<BannerAdUnit>()
        .Add<AdNetworkService>();
}

}  // namespace Velnora::Orbelkit
