/*
 * Exercises the bootstrap that discovers marked classes, creates them as services, starts them and
 * tells observers about them. CreateBootstrap stops after the creation pass, while StartBootstrap
 * also brings the services to their started state; tests that watch the first frame use the former
 * and call Frames(1) themselves. Extra classes are added to the ServiceRegistry before the
 * bootstrap is made, because the creation pass reads the registry. The small classes below supply
 * failures, inherited marks and observers for those cases.
 */
#include "support/ServicesFixture.h"

#include "services/ads/IBannerAds.h"
#include "services/ads/IVideoAds.h"
#include "services/ads/AdNetworkService.h"
#include "services/ads/BannerAdUnit.h"
#include "services/ads/RewardedVideoAdUnit.h"
#include "services/attribution/AttributionAndroidService.h"
#include "services/core/DoOnMainThread.h"
#include "services/analytics/IIAPAnalytics.h"
#include "services/attribution/AttributionService.h"
#include "services/core/IStartup.h"
#include "services/core/ServiceObserver.h"

#include "assets/TypeRegistry.h"
#include "core/Log.h"

#include <algorithm>

#include <stdexcept>

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

// Lists the services in the order the bootstrap holds them, by short class name without the
// namespace. A service whose class is not in the registry shows up as "?" instead of being
// skipped, so positions and counts stay true.
std::vector<std::string> Names(const Bootstrap& bootstrap) {
    std::vector<std::string> names;
    for (const auto& service : bootstrap.Services()) {
        const ServiceClass* type = ServiceRegistry::Loaded().ClassOf(*service);
        names.push_back(type ? type->name : "?");
    }
    return names;
}

// Services of the game's own module, for the cases the SDK's own classes do not show.
struct Journal {
    // Static, because the services that write here are created by the bootstrap and a test has no
    // handle to them. It outlives a single test, so the BootstrapTest constructor empties it.
    static inline std::vector<std::string> lines;
};

// Carries no injection mark, so it can join the services only by being found under the bootstrap's
// object.
class HandPlaced : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.HandPlaced");
};

// Can be created but throws when started. Its Order of 1 against LateStartup's 2 puts the failure
// ahead of the service that must still start.
class FailingStartup : public platform::Object, public IStartup {
    RW_TYPE_NAME("Rillway.FailingStartup");

public:
    static inline const InjectServiceAttribute InjectService{.Order = 1};
    static inline const StartupServiceAttribute StartupService{};
    void Startup() override { throw std::runtime_error("no key"); }
};

class LateStartup : public platform::Object, public IStartup {
    RW_TYPE_NAME("Rillway.LateStartup");

public:
    static inline const InjectServiceAttribute InjectService{.Order = 2};
    static inline const StartupServiceAttribute StartupService{};
    void Startup() override { Journal::lines.push_back("late started"); }
};

// Throws from its constructor, so it fails in the creation pass, unlike FailingStartup, which
// fails later.
class ThrowingService : public platform::Object {
    RW_TYPE_NAME("Rillway.ThrowingService");

public:
    static inline const InjectServiceAttribute InjectService{.Order = 5};
    ThrowingService() { throw std::runtime_error("cannot be made"); }
};

// Has the next higher Order after ThrowingService and does nothing else: whether it exists tells
// if the creation pass went on after the failure.
class AfterThrowing : public platform::Object {
    RW_TYPE_NAME("Rillway.AfterThrowing");

public:
    static inline const InjectServiceAttribute InjectService{.Order = 6};
};

// A subclass that declares no mark carries its base's.
class DerivedLate : public LateStartup {
    RW_TYPE_NAME("Rillway.DerivedLate");
};

// Observer that is subscribed and unsubscribed by hand. The name is stored before the throw, so
// the failing call is also in seen. The throw depends on seen having one entry, which means that
// clearing seen arms it again.
class Recorder : public IServiceObserver {
public:
    std::vector<std::string> seen;
    bool failOnFirst = false;
    void OnServiceUpdate(platform::Object& service) override {
        const ServiceClass* type = ServiceRegistry::Loaded().ClassOf(service);
        seen.push_back(type ? type->name : "?");
        if (failOnFirst && seen.size() == 1) throw std::runtime_error("observer broke");
    }
};

// Contains no subscription calls of its own: being created and destroyed as a ServiceObserver has
// to be enough.
class FollowingObserver : public ServiceObserver {
public:
    std::vector<std::string> seen;
    void OnServiceUpdate(platform::Object& service) override {
        const ServiceClass* type = ServiceRegistry::Loaded().ClassOf(service);
        seen.push_back(type ? type->name : "?");
    }
};

class BootstrapTest : public ServicesFixture {
protected:
    BootstrapTest() : ServicesFixture(false) { Journal::lines.clear(); }
};

TEST_F(BootstrapTest, TheMainThreadQueueComesFirstAndTheOthersKeepTheirDiscoveryOrder) {
    auto& bootstrap = CreateBootstrap();
    EXPECT_EQ(Names(bootstrap),
              (std::vector<std::string>{"DoOnMainThread", "Development", "ConfigurationService", "EngagmentAnalytics",
                                        "AdsContext", "AttributionLinuxService", "InterstitialAdUnit",
                                        "RewardedVideoAdUnit", "BannerAdUnit", "AdNetworkService"}));
    // The first frame adds the behaviours of the bootstrap's own object: the bootstrap itself.
    Frames(1);
    // The bootstrap is a behaviour on its own object, so it becomes a service of itself, after the
    // injected ones.
    EXPECT_EQ(Names(bootstrap).back(), "Bootstrap");
}

TEST_F(BootstrapTest, OnlyTheAttributionServiceOfTheRunningPlatformIsCreated) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "AttributionMacService"},
                                                            {7, "AttributionWindowsService"},
                                                            {8, "AttributionIosService"},
                                                            {11, "AttributionAndroidService"},
                                                            {13, "AttributionLinuxService"}};
    for (const auto& [code, expected] : cases) {
        platform::Application::SetPlatformCode(code);
        // Each platform code gets a runtime of its own that ends with the loop pass, so a
        // bootstrap never meets the one made for the previous code.
        platform::Runtime own(platform::AssetDatabase::At(assets.Root()));
        auto& bootstrap = own.CreateObject("Bootstrap").AddComponent<Bootstrap>();
        std::vector<std::string> attribution;
        for (const auto& name : Names(bootstrap)) {
            if (name.starts_with("Attribution")) attribution.push_back(name);
        }
        // Comparing with a list of one entry checks two things: the expected class is there, and
        // no other platform's class was created beside it.
        EXPECT_EQ(attribution, std::vector<std::string>{expected}) << "platform " << code;
    }
}

TEST_F(BootstrapTest, BehaviourServicesLiveOnObjectsOfTheirOwnThatSurviveSceneLoads) {
    platform::Application::SetPlatformCode(11);
    CreateBootstrap();
    auto* queue = Bootstrap::GetService<DoOnMainThread>();
    auto* android = Bootstrap::GetService<AttributionService>();
    ASSERT_TRUE(queue && android);
    EXPECT_EQ(queue->Owner().Name(), "DoOnMainThread");
    // The object name need not be the class name: the queue's object is called DoOnMainThread, but
    // the attribution service's is VantraceObject.
    EXPECT_EQ(android->Owner().Name(), "VantraceObject");
    // Objects in the persistent scene are not unloaded with a scene, which is what keeps these
    // services alive across loads.
    EXPECT_EQ(&queue->Owner().GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(&Bootstrap::Instance()->Owner().GetScene(), &runtime.PersistentScene());
}

TEST_F(BootstrapTest, ServicesAreFoundByClassBaseClassOrInterfaceAndAnUnimplementedInterfaceGivesNull) {
    CreateBootstrap();
    EXPECT_NE(dynamic_cast<RewardedVideoAdUnit*>(Bootstrap::GetService<IVideoAds>()), nullptr);
    EXPECT_NE(dynamic_cast<BannerAdUnit*>(Bootstrap::GetService<IBannerAds>()), nullptr);
    EXPECT_NE(Bootstrap::GetService<AttributionService>(), nullptr);
    // An interface that nobody implements is an ordinary answer here, so callers have to check for
    // null.
    EXPECT_EQ(Bootstrap::GetService<IIAPAnalytics>(), nullptr);
    const ServiceClass* base = ServiceRegistry::Loaded().Find<AttributionService>();
    ASSERT_NE(base, nullptr);
    // The lookup by a class descriptor known only at run time must return the same object as the
    // template lookup.
    EXPECT_EQ(Bootstrap::Instance()->GetRequiredService(*base), Bootstrap::GetService<AttributionService>());
}

TEST_F(BootstrapTest, TheSwitchListSwitchesPackagesOffWhateverTheCaseOfTheirNames) {
    // Both packages end up off, for different reasons: the first entry says false under a name in
    // odd case, the second leaves out "enable", which counts as off.
    assets.Write("ServiceConfigurations", R"({"configs": [{"name": "vELNORAadmesh", "enable": false}, {"name": "VelnoraVantraces"}]})");
    auto& bootstrap = CreateBootstrap();
    for (const auto& name : Names(bootstrap)) {
        EXPECT_NE(name, "AdNetworkService");
        EXPECT_FALSE(name.starts_with("Attribution")) << name;
    }
    EXPECT_NE(Bootstrap::GetService<IVideoAds>(), nullptr);  // the units carry no package
}

TEST_F(BootstrapTest, ASwitchListThatIsNotJsonFailsTheCreationNamingTheResource) {
    // Broken shipped content ends the run rather than starting a game without its services.
    assets.Write("ServiceConfigurations", "{\"configs\": [");
    try {
        CreateBootstrap();
        ADD_FAILURE() << "the bootstrap was created from a broken switch list";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("ServiceConfigurations.json: not valid JSON"), std::string::npos)
            << error.what();
    }
    // The exception leaves the bootstrap object in place as the instance, but with no services at
    // all: the list is read before the first one is created.
    ASSERT_NE(Bootstrap::Instance(), nullptr);
    EXPECT_TRUE(Bootstrap::Instance()->Services().empty());
}

TEST_F(BootstrapTest, ASecondBootstrapDestroysItselfAndLeavesTheFirstAlone) {
    auto& first = StartBootstrap();
    // Counted before the second bootstrap appears, so that anything it added to the first would
    // show up at the end.
    const std::size_t services = first.Services().size();
    // A Ref instead of a plain reference, because the object is destroyed during the test and the
    // Ref can still be asked whether it is empty.
    platform::Ref<platform::SceneObject> second = &runtime.CreateObject("Later Bootstrap");
    second->AddComponent<Bootstrap>();
    // The duplicate is switched off at once, while its destruction is visible only after the next
    // frame.
    EXPECT_FALSE(second->ActiveSelf());
    Frames(1);
    EXPECT_EQ(Bootstrap::Instance(), &first);
    EXPECT_TRUE(second.Empty());
    EXPECT_EQ(first.Services().size(), services);
    // A single queue in the runtime shows that the duplicate did not create a set of services of
    // its own before giving up.
    EXPECT_EQ(runtime.FindObjectsOfType<DoOnMainThread>().size(), 1u);
}

TEST_F(BootstrapTest, HandPlacedBehavioursUnderTheBootstrapJoinInHierarchyOrderOnTheFirstFrame) {
    platform::TypeRegistry::Global().Register<HandPlaced>();
    auto& host = runtime.CreateObject("Bootstrap");
    auto& child = runtime.CreateObject("Child", &host.GetTransform());
    auto& grandchild = runtime.CreateObject("Grandchild", &child.GetTransform());
    auto& sibling = runtime.CreateObject("Sibling", &host.GetTransform());
    auto& hidden = runtime.CreateObject("Hidden", &host.GetTransform());
    auto& a = child.AddComponent<HandPlaced>();
    auto& b = grandchild.AddComponent<HandPlaced>();
    auto& c = sibling.AddComponent<HandPlaced>();
    hidden.AddComponent<HandPlaced>();
    // The behaviour on the inactive object must not join, so four new services are expected below
    // and not five.
    hidden.SetActive(false);
    auto& bootstrap = host.AddComponent<Bootstrap>();
    // Taken before the first frame, this is the number of injected services and the index at which
    // the behaviours begin.
    const std::size_t injected = bootstrap.Services().size();
    Frames(1);
    const auto& services = bootstrap.Services();
    // An ASSERT, since the lines below index up to injected + 3.
    ASSERT_EQ(services.size(), injected + 4);
    EXPECT_EQ(services[injected].Get(), &bootstrap);
    EXPECT_EQ(services[injected + 1].Get(), &a);
    // The walk goes down before it goes sideways: the grandchild under Child comes ahead of
    // Sibling.
    EXPECT_EQ(services[injected + 2].Get(), &b);
    EXPECT_EQ(services[injected + 3].Get(), &c);
}

TEST_F(BootstrapTest, AFailingStartupIsLoggedWithTheClassNameAndTheOthersStillStart) {
    // The last module stands for the game's own. The classes must be in it before the bootstrap is
    // created, or they would not be discovered.
    ServiceRegistry::Loaded().Modules().back()->Add<FailingStartup>().Add<LateStartup>();
    platform::LogCapture log;
    StartBootstrap();
    // The message holds the full class name with its namespace, a line break and then the text of
    // the exception.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed startup service Rillway.FailingStartup\nno key"));
    EXPECT_EQ(Journal::lines, std::vector<std::string>{"late started"});
    EXPECT_EQ(Bootstrap::GetService<AdNetworkService>()->GetStatus(), ServiceStatus::Available);
}

TEST_F(BootstrapTest, AFailingInjectionEndsThePassAndTheClassesAfterItAreNotCreated) {
    ServiceRegistry::Loaded().Modules().back()->Add<ThrowingService>().Add<AfterThrowing>();
    platform::LogCapture log;
    CreateBootstrap();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Rillway.ThrowingService\ncannot be made"));
    EXPECT_EQ(Bootstrap::GetService<AfterThrowing>(), nullptr);
    // The pass stops but is not undone: services created before the throwing class stay and can be
    // found.
    EXPECT_NE(Bootstrap::GetService<AdNetworkService>(), nullptr);
}

TEST_F(BootstrapTest, AMarkIsInheritedByASubclassThatDeclaresNone) {
    // Only the subclass is registered, so "late started" in the journal can come from nothing but
    // the inherited Startup.
    ServiceRegistry::Loaded().Modules().back()->Add<DerivedLate>();
    const ServiceClass* derived = ServiceRegistry::Loaded().Find<DerivedLate>();
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(GetMark<InjectServiceAttribute>(*derived), nullptr);
    EXPECT_EQ(GetMark<InjectServiceAttribute>(*derived)->Order, 2);
    EXPECT_NE(GetMark<StartupServiceAttribute>(*derived), nullptr);
    const ServiceClass* android = ServiceRegistry::Loaded().Find<AttributionAndroidService>();
    ASSERT_NE(GetMark<ServiceConfigurationAttribute>(*android), nullptr);
    // AttributionAndroidService takes the asset name "vantrace" from its base class in the same
    // way.
    EXPECT_EQ(GetMark<ServiceConfigurationAttribute>(*android)->Name, "vantrace");
    StartBootstrap();
    EXPECT_EQ(Journal::lines, std::vector<std::string>{"late started"});
}

TEST_F(BootstrapTest, ALateSubscriberHearsOfEveryServiceAtOnceAndAFailingReplayGoesOnSilently) {
    auto& bootstrap = StartBootstrap();
    Recorder recorder;
    recorder.failOnFirst = true;
    platform::LogCapture log;
    Bootstrap::Subscribe(recorder);
    // The first call throws, yet seen equals the full list: the replay continues with the next
    // service and keeps the bootstrap's order.
    EXPECT_EQ(recorder.seen, Names(bootstrap));
    // Silence is particular to the replay on subscribing. A failure during a later state change is
    // logged, as the next test shows.
    EXPECT_TRUE(log.Messages().empty());
    // The recorder is a local that dies before the fixture, so it has to leave the observer list
    // first.
    Bootstrap::Unsubscribe(recorder);
}

TEST_F(BootstrapTest, AStateChangeReachesEveryObserverAndAFailingOneIsLogged) {
    // Created but not started: the status changes under test have to happen in the frame below,
    // after both observers have subscribed.
    auto& bootstrap = CreateBootstrap();
    Recorder failing;
    Recorder second;
    Bootstrap::Subscribe(failing);
    Bootstrap::Subscribe(second);
    // Subscribing has already replayed the existing services into both lists. Clearing them and
    // setting failOnFirst afterwards makes the throw fall on the first real state change.
    failing.seen.clear();
    second.seen.clear();
    failing.failOnFirst = true;
    platform::LogCapture log;
    Frames(1);  // the ad network and the attribution service start and tell the observers
    EXPECT_EQ(second.seen, (std::vector<std::string>{"AttributionLinuxService", "AdNetworkService"}));
    // The observer that threw on the attribution service is still told about the ad network, so a
    // failure does not unsubscribe it.
    EXPECT_EQ(failing.seen, second.seen);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "observer broke"));
    Bootstrap::Unsubscribe(failing);
    Bootstrap::Unsubscribe(second);
    EXPECT_TRUE(bootstrap.ServiceObservers().empty());
}

TEST_F(BootstrapTest, AnObserverBehaviourSubscribesWhenCreatedAndUnsubscribesWhenDestroyed) {
    auto& bootstrap = StartBootstrap();
    auto& object = runtime.CreateObject("Observer");
    auto& observer = object.AddComponent<FollowingObserver>();
    EXPECT_EQ(observer.seen, Names(bootstrap));
    // Destroying the owner is the only step taken here; the empty observer list then shows that
    // the behaviour removed itself.
    runtime.DestroyImmediate(object);
    EXPECT_TRUE(bootstrap.ServiceObservers().empty());
}

TEST_F(BootstrapTest, DiscoveryTakesTheGameModuleAndTheSdkModulesOnly) {
    ServiceRegistry::Loaded().Modules().back()->Add<LateStartup>();
    // A module that is neither the game's nor the SDK's, holding a class with a valid mark, so its
    // module is the one reason to leave it out.
    ServiceRegistry::Loaded().AddModule("Plugins").Add<AfterThrowing>();
    std::vector<std::string> found;
    for (const ServiceClass* type : Utils::FindTypesWithAttribute<InjectServiceAttribute>()) found.push_back(type->name);
    // Plain discovery order begins with Development. DoOnMainThread is moved to the front later,
    // by the bootstrap, as the first test shows.
    EXPECT_EQ(found.front(), "Development");
    EXPECT_EQ(found.back(), "LateStartup");
    EXPECT_EQ(std::count(found.begin(), found.end(), "AfterThrowing"), 0);
    std::vector<std::string> plugins;
    // Naming a module puts it in place of the game's: AfterThrowing is now found and LateStartup
    // is not.
    for (const ServiceClass* type : Utils::FindTypesWithAttribute<InjectServiceAttribute>("Plugins")) {
        plugins.push_back(type->name);
    }
    EXPECT_EQ(plugins.back(), "AfterThrowing");
    EXPECT_EQ(std::count(plugins.begin(), plugins.end(), "LateStartup"), 0);
}

TEST_F(BootstrapTest, FindClassLooksInTheNamedModuleOrTheCoreModuleFirst) {
    EXPECT_EQ(Utils::FindClass("", "Velnora.Orbelkit.AdsContext"), ServiceRegistry::Loaded().Find<AdsContext>());
    // BannerAdUnit is not in the core module, as the next line proves, so an empty module name
    // must go on to search other modules.
    EXPECT_EQ(Utils::FindClass("", "Velnora.Orbelkit.BannerAdUnit"), ServiceRegistry::Loaded().Find<BannerAdUnit>());
    EXPECT_EQ(Utils::FindClass("Velnora.Core", "Velnora.Orbelkit.BannerAdUnit"), nullptr);
    EXPECT_EQ(Utils::FindClass("Velnora.Admesh", "Velnora.Orbelkit.BannerAdUnit"),
              ServiceRegistry::Loaded().Find<BannerAdUnit>());
    // The short name is not enough; a class is found by its name with the namespace.
    EXPECT_EQ(Utils::FindClass("", "BannerAdUnit"), nullptr);
    // An unknown module gives null even though the class exists elsewhere; there is no fallback
    // once a module is named.
    EXPECT_EQ(Utils::FindClass("Nowhere", "Velnora.Orbelkit.AdsContext"), nullptr);
}

TEST_F(BootstrapTest, GetServiceWithoutABootstrapIsAClearError) {
    // Without a bootstrap the call throws, which keeps this mistake apart from a service that
    // merely is not there and gives null.
    EXPECT_THROW(Bootstrap::GetService<IVideoAds>(), std::logic_error);
}

}  // namespace
}  // namespace services_test
