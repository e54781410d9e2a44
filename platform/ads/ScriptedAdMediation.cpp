/*
 * Records ad-mediation calls as text entries in one journal, in the order they arrive, so that a
 * test can compare or count them. No ad is loaded or timed here: apart from the journal, a call
 * has an effect only through the show hooks, and placement answers come from a map. The show calls
 * do not look at the readiness flags, which the test sets on its own.
 */
#include "ads/ScriptedAdMediation.h"

#include <algorithm>

namespace platform {

// Compares at position 0 only, so "LoadBanner" counts both the Top and the Bottom entries, and an
// empty prefix counts the whole journal.
int ScriptedAdMediation::CountOf(const std::string& prefix) const {
    return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                          [&prefix](const std::string& entry) { return entry.rfind(prefix, 0) == 0; }));
}

void ScriptedAdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    std::string entry = "Init " + appKey;
    for (const auto& unit : adUnits) entry += " " + unit;
    journal.push_back(entry);
}

void ScriptedAdMediation::SetConsent(bool consent) { journal.push_back(consent ? "SetConsent true" : "SetConsent false"); }

void ScriptedAdMediation::SetAdaptersDebug(bool enabled) {
    journal.push_back(enabled ? "SetAdaptersDebug true" : "SetAdaptersDebug false");
}

void ScriptedAdMediation::ValidateIntegration() { journal.push_back("ValidateIntegration"); }

void ScriptedAdMediation::OnApplicationPause(bool paused) {
    journal.push_back(paused ? "OnApplicationPause true" : "OnApplicationPause false");
}

void ScriptedAdMediation::ShouldTrackNetworkState(bool track) {
    journal.push_back(track ? "ShouldTrackNetworkState true" : "ShouldTrackNetworkState false");
}

void ScriptedAdMediation::LoadInterstitial() { journal.push_back("LoadInterstitial"); }

void ScriptedAdMediation::ShowInterstitial(const std::string& placementName) {
    journal.push_back("ShowInterstitial " + placementName);
    // Called after the entry is written, so whatever the hook journals comes behind the request
    // that caused it.
    if (onShowInterstitial) onShowInterstitial(placementName);
}

void ScriptedAdMediation::ShowRewardedVideo(const std::string& placementName) {
    journal.push_back("ShowRewardedVideo " + placementName);
    if (onShowRewardedVideo) onShowRewardedVideo(placementName);
}

std::optional<AdPlacementInfo> ScriptedAdMediation::GetPlacementInfo(const std::string& placementName) {
    journal.push_back("GetPlacementInfo " + placementName);
    auto found = placements.find(placementName);
    if (found == placements.end()) return std::nullopt;
    return found->second;
}

void ScriptedAdMediation::LoadBanner(BannerSize, BannerSlot slot) {
    // The size is not recorded; only the slot can be checked from the journal.
    journal.push_back(slot == BannerSlot::Top ? "LoadBanner Top" : "LoadBanner Bottom");
}

void ScriptedAdMediation::DisplayBanner() { journal.push_back("DisplayBanner"); }

void ScriptedAdMediation::HideBanner() { journal.push_back("HideBanner"); }

}  // namespace platform
