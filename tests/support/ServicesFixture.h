// A scene runtime with the SDK's modules loaded, the two outside SDKs replaced by their doubles, and a
// game module of the test's own whose analytics sink records every event (created before every other
// service, so that it is the sink the SDK finds first).
#pragma once

#include "services/ServiceModules.h"
#include "services/ads/AdNetworkConfiguration.h"
#include "services/attribution/AttributionConfiguration.h"
#include "services/core/Bootstrap.h"
#include "services/core/IAnalytics.h"
#include "services/core/ServiceRegistry.h"
#include "services/core/Utils.h"

#include "ads/ScriptedAdMediation.h"
#include "assets/TypeRegistry.h"
#include "attribution/RecordingAttribution.h"
#include "core/RuntimePlatform.h"
#include "io/NetworkReachability.h"
#include "assets/AssetDatabase.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace services_test {

// One analytics event as the sink saw it, its values written out ("song_id=null", "level=0").
struct Sent {
    std::string name;
    std::vector<std::string> params;
    bool operator==(const Sent&) const = default;
};

// Values are told apart by their variant type: a string is written in quotes, a 32-bit integer
// bare, and whatever else the variant holds as null. So level as the number 0 gives level=0, while
// the text "0" gives level="0". Quotes inside a text are not escaped, and the entries keep the
// order in which the parameters iterate.
inline std::vector<std::string> Written(const Velnora::Orbelkit::AnalyticsParameters& params) {
    std::vector<std::string> written;
    for (const auto& [key, value] : params) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            written.push_back(key + "=\"" + *text + "\"");
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            written.push_back(key + "=" + std::to_string(*number));
        } else {
            written.push_back(key + "=null");
        }
    }
    return written;
}

// Being both a platform object and an IAnalytics lets the registry create it like the SDK's
// services while it receives their events. Events are kept in the order they arrive and are not
// cleared here.
class RecordingAnalytics : public platform::Object, public Velnora::Orbelkit::IAnalytics {
    RW_TYPE_NAME("Rillway.RecordingAnalytics");

public:
    static inline const Velnora::Orbelkit::InjectServiceAttribute InjectService{.Order = -1};

    std::vector<Sent> sent;
    // An event logged without parameters compares equal to one logged with an empty set, since
    // both store an empty list.
    void LogEvent(const std::string& eventName) override { sent.push_back({eventName, {}}); }
    // The values are turned into text during the call, so the record does not depend on the
    // caller's parameters afterwards.
    void LogEvent(const std::string& eventName, const Velnora::Orbelkit::AnalyticsParameters& params) override {
        sent.push_back({eventName, Written(params)});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : sent) names.push_back(event.name);
        return names;
    }
};

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The loaded registry is shared by the whole program, so it is emptied before the SDK's
    // modules and the game module go in; otherwise modules of an earlier test would remain. A test
    // that passes false gets no recorder and must not call Analytics().
    explicit ServicesFixture(bool withAnalytics = true) {
        auto& registry = Velnora::Orbelkit::ServiceRegistry::Loaded();
        registry.Clear();
        Velnora::Orbelkit::LoadServiceModules();
        auto& game = registry.AddModule(Velnora::Orbelkit::Utils::kGameModule);
        if (withAnalytics) game.Add<RecordingAnalytics>();
        platform::TypeRegistry::Global().Register<Velnora::Orbelkit::AdNetworkConfiguration>();
        platform::TypeRegistry::Global().Register<Velnora::Orbelkit::AttributionConfiguration>();
        // Both configurations lie at the root of the resources folder, under the names that
        // Remove() takes.
        assets.Write("admesh", R"({"type": "Velnora.Orbelkit.AdNetworkConfiguration", "appKeyAndroid": "test-app-key"})");
        assets.Write("vantrace", R"({"type": "Velnora.Orbelkit.AttributionConfiguration", "devKey": "secret-dev-key",
                                    "appId": "id.test"})");
    }
    // Platform code and reachability are program-wide settings that a test may change. Setting
    // them back here keeps a change from leaking into the next test, even when this one failed
    // halfway.
    ~ServicesFixture() override {
        platform::Application::SetPlatformCode(static_cast<int>(platform::RuntimePlatform::LinuxPlayer));
        platform::Network::SetReachable(true);
    }

    // Takes the name without its extension, as Write() does: Remove("admesh") deletes admesh.json.
    // A name with no file is no error.
    void Remove(const std::string& resource) { std::filesystem::remove(assets.Root() / (resource + ".json")); }

    // Runs no frame, so a test can still act between adding the component and the first Frames()
    // call.
    Velnora::Orbelkit::Bootstrap& CreateBootstrap() {
        return runtime.CreateObject("Bootstrap").AddComponent<Velnora::Orbelkit::Bootstrap>();
    }
    // The bootstrap and its services after their first frame.
    Velnora::Orbelkit::Bootstrap& StartBootstrap() {
        auto& bootstrap = CreateBootstrap();
        Frames(1);
        return bootstrap;
    }
    // Each step passes a fixed 1/60 s whatever the real time, so Frames(60) stands for one second
    // of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    RecordingAnalytics& Analytics() {
        return *Velnora::Orbelkit::Bootstrap::GetService<RecordingAnalytics>();
    }

    // The order of these members matters. Each double is built before the scoped object that
    // installs it, and the assets folder before the runtime that opens it. Destruction runs
    // backwards, so the runtime goes first, while the doubles are still installed and the folder
    // still exists.
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled{ads};
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled{attribution};
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

}  // namespace services_test
