/*
 * Checks how the attribution service starts its SDK and hands events to it, with the fixture's
 * attribution double recording what arrives. Each test sets the platform code first, since that
 * decides which subclass the bootstrap creates, then changes the vantrace asset if the case needs
 * it, and calls StartBootstrap last. Results are read from the recorded calls, events and debug
 * lines, or from a LogCapture where the SDK must stay untouched.
 */
#include "support/ServicesFixture.h"

#include "services/attribution/AttributionService.h"

#include "core/Log.h"

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

// The attribution service is the sink here: no recording one in front of it.
class AttributionServiceTest : public ServicesFixture {
protected:
    AttributionServiceTest() : ServicesFixture(false) {}
};

// Turns an event into "key=value" strings in the order its values are iterated, so a test can
// compare the whole event at once. An empty value still appears, as "type=".
std::vector<std::string> Values(const platform::AttributionValues& values) {
    std::vector<std::string> written;
    for (const auto& [key, value] : values) written.push_back(key + "=" + value);
    return written;
}

TEST_F(AttributionServiceTest, OnAndroidTheSdkStartsWithTheAssetsKeysAndTheSessionOpensOnce) {
    platform::Application::SetPlatformCode(11);
    StartBootstrap();
    auto* service = Bootstrap::GetService<AttributionService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Owner().Name(), "VantraceObject");
    // The whole list is compared, so a repeated start or a second af_open_session fails here just
    // as a wrong order does.
    EXPECT_EQ(attribution.calls, (std::vector<std::string>{"InitSdk id.test", "StartSdk", "SendEvent af_open_session"}));
    EXPECT_EQ(attribution.devKey, "secret-dev-key");
    // The SDK must hold the service itself as its callback receiver; the conversion test below
    // calls the service back through this pointer.
    EXPECT_EQ(attribution.receiver, service);
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(Values(attribution.events[0].values), std::vector<std::string>{"af_count=1"});
    EXPECT_TRUE(service->IsInitialized);
    EXPECT_EQ(service->GetStatus(), ServiceStatus::Available);
    // Bootstrap::GetService<IAnalytics> is the attribution service: the ad events go through it.
    EXPECT_EQ(dynamic_cast<AttributionService*>(Bootstrap::GetService<IAnalytics>()), service);
}

TEST_F(AttributionServiceTest, NullValuesAreLeftOutAndIntegersGoAsDecimalDigits) {
    platform::Application::SetPlatformCode(11);
    StartBootstrap();
    Bootstrap::GetService<IAnalytics>()->LogEvent(
        "videoads_show", {{"song_id", std::monostate{}}, {"song_name", std::string("Tidal Rush")}, {"screen", std::monostate{}},
                          {"level", std::int32_t{-12}}, {"type", std::string("")}});
    // The two monostate values disappear, while the empty string stays as "type=". The integer -12
    // arrives as the text "-12", and the remaining keys keep the order of the call.
    EXPECT_EQ(Values(attribution.events.back().values),
              (std::vector<std::string>{"song_name=Tidal Rush", "level=-12", "type="}));
    // Zero counts as a value: level=0 has to survive while the null song_id is dropped.
    Bootstrap::GetService<IAnalytics>()->LogEvent("fullads_show", {{"song_id", std::monostate{}}, {"level", std::int32_t{0}}});
    EXPECT_EQ(Values(attribution.events.back().values), std::vector<std::string>{"level=0"});
}

TEST_F(AttributionServiceTest, InTheMacEditorTheSdkIsLeftAloneAndEventsAreOnlyLogged) {
    platform::Application::SetPlatformCode(0);
    // Capturing starts before the bootstrap does, because the af_open_session line is logged
    // during the start.
    platform::LogCapture log;
    StartBootstrap();
    auto* service = Bootstrap::GetService<AttributionService>();
    EXPECT_EQ(ServiceRegistry::Loaded().ClassOf(*service)->name, "AttributionMacService");
    EXPECT_EQ(service->Owner().Name(), "AttributionMacService");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[Editor] LogEvent af_open_session"));
    service->LogEvent("fullads_show", {{"song_id", std::monostate{}}, {"level", std::int32_t{0}}, {"screen", std::string("menu")}});
    // The editor log keeps the null song_id as an empty text, unlike the SDK path, and puts a
    // comma and a space after the last pair too.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[Editor] LogEvent params: song_id=, level=0, screen=menu, "));
    service->TrackerCallbacks();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[Editor] LogEvent af_editor_conversion"));
    EXPECT_TRUE(attribution.calls.empty());
    // IsInitialized and the status are separate: here the SDK was never started, yet the service
    // reports Available.
    EXPECT_FALSE(service->IsInitialized);
    EXPECT_EQ(service->GetStatus(), ServiceStatus::Available);
}

TEST_F(AttributionServiceTest, WithoutItsAssetTheServiceIsUnavailableButPassesEventsOn) {
    platform::Application::SetPlatformCode(11);
    // The asset has to be gone before StartBootstrap, since the service looks for its
    // configuration while starting.
    Remove("vantrace");
    platform::LogCapture log;
    StartBootstrap();
    auto* service = Bootstrap::GetService<AttributionService>();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::Unvailable);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Vantrace initializing is failed. Configuration not found."));
    service->LogEvent("fullads_request_success");
    // One entry in the list means that neither InitSdk, StartSdk nor the session event came before
    // the caller's own event.
    EXPECT_EQ(attribution.calls, std::vector<std::string>{"SendEvent fullads_request_success"});
    EXPECT_FALSE(attribution.events.back().started);
}

TEST_F(AttributionServiceTest, AnEndpointThatIsNotHttpsFailsTheStartUpNamingTheAssetAndTheField) {
    platform::Application::SetPlatformCode(11);
    // Key and app id are filled in, which leaves the http scheme of the endpoint as the reason for
    // the failure.
    assets.Write("vantrace", R"({"type": "Velnora.Orbelkit.AttributionConfiguration", "devKey": "secret-dev-key",
                                 "appId": "id.test", "endpoint": "http://collector.example/events"})");
    platform::LogCapture log;
    StartBootstrap();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "vantrace.json: endpoint: expected an https address"));
    EXPECT_TRUE(attribution.calls.empty());
    // Every captured message is searched, whatever its level: the error may name the asset and the
    // field but must not print the key.
    for (const auto& message : log.Messages()) EXPECT_EQ(message.text.find("secret-dev-key"), std::string::npos);
}

TEST_F(AttributionServiceTest, AnHttpsEndpointReachesTheSdkBeforeItStarts) {
    platform::Application::SetPlatformCode(13);
    assets.Write("vantrace", R"({"type": "Velnora.Orbelkit.AttributionConfiguration", "devKey": "k", "appId": "id.test",
                                 "endpoint": "https://collector.example/events"})");
    StartBootstrap();
    // Being at the front of the list places the endpoint ahead of both InitSdk and StartSdk.
    EXPECT_EQ(attribution.calls.front(), "SetServerEndpoint https://collector.example/events");
    auto* service = Bootstrap::GetService<AttributionService>();
    EXPECT_EQ(ServiceRegistry::Loaded().ClassOf(*service)->name, "AttributionLinuxService");
    service->TrackerCallbacks();
    EXPECT_EQ(attribution.calls.back(), "SendEvent af_linux_conversion");
}

TEST_F(AttributionServiceTest, ConversionCallbacksOnlyGoToTheSdksDebugLog) {
    platform::Application::SetPlatformCode(11);
    StartBootstrap();
    attribution.receiver->onConversionDataSuccess(R"({"af_status":"Organic"})");
    attribution.receiver->onAppOpenAttributionFailure("timeout");
    // A debug line is the callback's name, a space and the payload exactly as received; the JSON
    // is not reformatted.
    EXPECT_EQ(attribution.debugLines, (std::vector<std::string>{R"(onConversionDataSuccess {"af_status":"Organic"})",
                                                                "onAppOpenAttributionFailure timeout"}));
}

}  // namespace
}  // namespace services_test
