// The small shared pieces: the main-thread queue, the log, the configuration loader.
#include "support/ServicesFixture.h"

#include "services/ads/AdNetworkService.h"
#include "services/attribution/AttributionAndroidService.h"
#include "services/core/ConfigurationService.h"
#include "services/core/Development.h"
#include "services/core/DoOnMainThread.h"

#include "core/Log.h"

#include <thread>

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

class CoreServicesTest : public ServicesFixture {};

TEST_F(CoreServicesTest, TasksQueuedFromOtherThreadsRunOnTheMainThreadInTheirOrder) {
    StartBootstrap();
    const auto mainThread = std::this_thread::get_id();
    // One list per producer thread. The order between threads is left to chance, so the test can
    // check the order only within each thread.
    std::vector<int> ran[3];
    bool elsewhere = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([t, &ran, &elsewhere, mainThread] {
            for (int i = 0; i < 200; ++i) {
                // The tasks write to plain vectors and a plain bool without a lock. That works
                // because they run one after another on the main thread, once the producers have
                // been joined.
                DoOnMainThread::QueueOnMainThread([t, i, &ran, &elsewhere, mainThread] {
                    if (std::this_thread::get_id() != mainThread) elsewhere = true;
                    ran[t].push_back(i);
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Three threads with 200 tasks each make 600. No frame has passed since, so none of them may
    // have run yet.
    EXPECT_EQ(DoOnMainThread::Pending(), 600u);
    Frames(1);
    EXPECT_FALSE(elsewhere);
    for (const auto& list : ran) {
        ASSERT_EQ(list.size(), 200u);
        // With the size fixed at 200, an ascending list means that the tasks ran as 0 to 199
        // without loss or exchange.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
}

TEST_F(CoreServicesTest, ATaskMayQueueAnotherThatRunsInTheSameFrameAndAFailingTaskIsLogged) {
    StartBootstrap();
    std::vector<std::string> journal;
    platform::LogCapture log;
    DoOnMainThread::QueueOnMainThread([&journal] {
        journal.push_back("first");
        DoOnMainThread::QueueOnMainThread([&journal] { journal.push_back("queued by the first"); });
    });
    DoOnMainThread::QueueOnMainThread([] { throw std::runtime_error("task broke"); });
    DoOnMainThread::QueueOnMainThread([&journal] { journal.push_back("after the failure"); });
    Frames(1);
    // The nested task goes to the end of the queue, behind the two already waiting, and so runs
    // last although it was queued by the first. One frame drains the queue, including what was
    // added while draining.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "after the failure", "queued by the first"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "task broke"));
    // The task that threw has left the queue as well and is not tried again in a later frame.
    EXPECT_EQ(DoOnMainThread::Pending(), 0u);
}

TEST_F(CoreServicesTest, TheLogPassesEachKindAtItsLevelAndNothingWhileSwitchedOff) {
    platform::LogCapture log;
    Development::Log("an error", LogType::Error);
    Development::Log("an assert", LogType::Assert);
    Development::Log("a warning", LogType::Warning);
    Development::Log("a message");
    Development::Log("an exception", LogType::Exception);
    // The value 9 is outside the named kinds and has to come out as an error instead of being
    // lost.
    Development::Log("a stranger", static_cast<LogType>(9));
    std::vector<std::pair<platform::LogLevel, std::string>> seen;
    for (const auto& message : log.Messages()) seen.emplace_back(message.level, message.text);
    // Six calls give five lines: the assert is the one kind that is dropped, and exceptions share
    // the error level.
    EXPECT_EQ(seen, (std::vector<std::pair<platform::LogLevel, std::string>>{{platform::LogLevel::Error, "an error"},
                                                                              {platform::LogLevel::Warning, "a warning"},
                                                                              {platform::LogLevel::Info, "a message"},
                                                                              {platform::LogLevel::Error, "an exception"},
                                                                              {platform::LogLevel::Error, "a stranger"}}));
    log.Clear();
    Development::isActiveLog = false;
    Development::Log("unheard", LogType::Error);
    // The switch is static and would silence later tests, so it is turned on again before anything
    // is checked.
    Development::isActiveLog = true;
    EXPECT_TRUE(log.Messages().empty());
    Development::SetActiveLog(true);
    EXPECT_TRUE(Development::isActiveLog);
}

TEST_F(CoreServicesTest, AConfigurationIsTheAssetItsClassMarkNamesAndAMissingOneIsLogged) {
    platform::LogCapture log;
    // No bootstrap is started here: the loader works from the class mark and the assets alone.
    auto* admesh = ConfigurationService::GetConfiguration<AdNetworkService, AdNetworkConfiguration>();
    ASSERT_NE(admesh, nullptr);
    EXPECT_EQ(admesh->GetKey(), "test-app-key");
    // Inherited from the attribution services' base.
    EXPECT_NE((ConfigurationService::GetConfiguration<AttributionAndroidService, AttributionConfiguration>()), nullptr);
    // The resource holds another class.
    EXPECT_EQ((ConfigurationService::GetConfiguration<AttributionAndroidService, AdNetworkConfiguration>()), nullptr);
    // An asset of the wrong class is reported with the same words as a missing one, and the caller
    // gets null in both cases.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Could not found vantrace asset"));
    // A class without the mark.
    log.Clear();
    // Without a mark there is no asset name to look for, so the answer is null and nothing is
    // logged. The log is cleared first because it still holds the error from above.
    EXPECT_EQ((ConfigurationService::GetConfiguration<DoOnMainThread, AdNetworkConfiguration>()), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace services_test
