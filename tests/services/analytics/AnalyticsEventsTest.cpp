/*
 * Checks the names, key order and values of the engagement and store events as they arrive at the
 * analytics sink. Each event is built from a context object that the caller fills in and that
 * keeps its values between events. The fixture records an event as a name and a list of key=value
 * strings, which the tests compare in order. A last fixture switches the sink off and counts the
 * errors logged instead.
 */
#include "support/ServicesFixture.h"

#include "services/analytics/EngagmentAnalytics.h"
#include "services/analytics/IAPAnalytics.h"

#include "core/Log.h"

#include <functional>

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

class AnalyticsEventsTest : public ServicesFixture {};

// Cuts each entry at its first equals sign, so song_name="Tidal Rush" becomes song_name and an
// equals sign inside a value does no harm.
std::vector<std::string> Keys(const Sent& event) {
    std::vector<std::string> keys;
    for (const auto& param : event.params) keys.push_back(param.substr(0, param.find('=')));
    return keys;
}

TEST_F(AnalyticsEventsTest, EveryEngagementEventCarriesItsKeysInOrder) {
    StartBootstrap();
    auto* engagement = Bootstrap::GetService<IEngagementAnalytics>();
    ASSERT_NE(engagement, nullptr);
    using Keys_ = std::vector<std::string>;
    // The four keys that open each engagement event; the rows below list only what follows them.
    const Keys_ head = {"song_id", "song_name", "type_song", "level"};
    // Works on a copy of head, so one row's keys do not leak into the next.
    auto with = [&head](Keys_ rest) {
        Keys_ keys = head;
        keys.insert(keys.end(), rest.begin(), rest.end());
        return keys;
    };
    const Keys_ results = {"unlock", "progress", "score", "playtime", "note_midi", "playtime_midi", "currency", "type_currency"};
    // Copied from results before the extra keys go on, so a failed song sends 4 + 8 + 3 = 15 keys
    // while the result event stays at 12.
    Keys_ failed = results;
    failed.insert(failed.end(), {"challenge", "obstacle", "AbleToContinue"});
    struct Case {
        std::function<void()> send;
        std::string name;
        Keys_ keys;
    };
    // Keys are compared in order, so a swap counts as a failure: song_unlock has unlock before
    // item_source, while the other rows that carry both have them the other way round.
    const std::vector<Case> cases = {
        {[engagement] { engagement->LogEventSongStart(); }, "song_start", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventSongEnd(); }, "song_end", with({"unlock"})},
        {[engagement] { engagement->LogEventSongResult(); }, "song_result", with(results)},
        {[engagement] { engagement->LogEventSongFailed(); }, "song_fail", with(failed)},
        {[engagement] { engagement->LogEventSongRevive(); }, "song_revive", with({"unlock"})},
        {[engagement] { engagement->LogEventSongSuggestShow(); }, "song_suggest_show", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventSongSuggestClick(); }, "song_suggest_click", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventSongPreview(); }, "song_preview", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventSongPreviewClick(); }, "song_preview_click", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventSongImpression(); }, "song_impression", with({"unlock"})},
        {[engagement] { engagement->LogEventSongClick(); }, "song_click", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventSongAp(); }, "song_ap", with({"item_source", "unlock", "response_time"})},
        {[engagement] { engagement->LogEventContinueImpression(); }, "continue_impression", with({"item_source", "unlock"})},
        {[engagement] { engagement->LogEventUnlockSong(); }, "song_unlock", with({"unlock", "item_source", "num_accumulate"})},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the size check proves the call sent exactly one event.
        Analytics().sent.clear();
        c.send();
        // ASSERT ends the test here if nothing was sent; the lines below would otherwise read the
        // first element of an empty list.
        ASSERT_EQ(Analytics().sent.size(), 1u) << c.name;
        EXPECT_EQ(Analytics().sent[0].name, c.name);
        EXPECT_EQ(Keys(Analytics().sent[0]), c.keys) << c.name;
    }
}

TEST_F(AnalyticsEventsTest, AnEmptyContextSendsNullStringsAndZeroIntegersAndEachEventBuildsItsOwnMap) {
    StartBootstrap();
    auto* engagement = Bootstrap::GetService<IEngagementAnalytics>();
    engagement->LogEventSongAp();
    // Nothing has been put into the context yet: unset strings go out as null, while the integer
    // has no unset state and goes out as 0.
    EXPECT_EQ(Analytics().sent.back().params,
              (std::vector<std::string>{"song_id=null", "song_name=null", "type_song=null", "level=null",
                                        "item_source=null", "unlock=null", "response_time=0"}));
    // Context gives access to the service's own object, so these values stay in place for both
    // events that follow.
    engagement->Context().SongName = "Tidal Rush";
    engagement->Context().ResponseTime = 12;
    engagement->LogEventSongAp();
    engagement->LogEventSongAp();
    ASSERT_EQ(Analytics().sent.size(), 3u);
    // Two sends from an unchanged context must be identical; a map shared between events could
    // carry entries over from one to the next.
    EXPECT_EQ(Analytics().sent[1], Analytics().sent[2]);
    // Index 1 is song_name and index 6 is response_time in the order listed above. Text is
    // recorded in quotes and integers are not, so an unset string stays distinct from the text
    // "null".
    EXPECT_EQ(Analytics().sent[1].params[1], "song_name=\"Tidal Rush\"");
    EXPECT_EQ(Analytics().sent[1].params[6], "response_time=12");
}

TEST_F(AnalyticsEventsTest, StoreEventsCarryTheStoreContextAndWithoutASinkNothingIsSent) {
    StartBootstrap();
    // Created directly, not fetched as a service, yet its events reach the same sink; the services
    // must be started first for that.
    IAPAnalytics store;
    store.Context().Screen = "shop";
    store.IAPClick();
    store.IAPImpression();
    store.IAPPurchased();
    store.IAPFailed();
    EXPECT_EQ(Analytics().Names(),
              (std::vector<std::string>{"iap_click", "iap_impression", "iap_purchased", "iap_purchased_fail"}));
    // Only the screen was set, so the other three stay null.
    EXPECT_EQ(Analytics().sent[0].params,
              (std::vector<std::string>{"item_source=null", "screen=\"shop\"", "order=null", "package=null"}));
}

class AnalyticsWithoutSinkTest : public ServicesFixture {
protected:
    // Written in the constructor so that the switch is in place before the test body starts the
    // services.
    AnalyticsWithoutSinkTest() : ServicesFixture(false) {
        // The attribution services are the only sink: switched off, there is none.
        assets.Write("ServiceConfigurations", R"({"configs": [{"name": "VelnoraVantraces", "enable": false}]})");
    }
};

TEST_F(AnalyticsWithoutSinkTest, EventsWithoutAnAnalyticsSinkAreLoggedAndDropped) {
    StartBootstrap();
    // Opened after start-up, so messages logged while starting are not counted.
    platform::LogCapture log;
    IAPAnalytics store;
    store.IAPClick();
    Bootstrap::GetService<IEngagementAnalytics>()->LogEventSongStart();
    int errors = 0;
    // The comparison adds 1 for each message with exactly this text. One event goes through the
    // store object and one through the engagement service, so 2 means that both were reported and
    // neither threw.
    for (const auto& message : log.Messages()) errors += message.text == "Analytics Service is not available";
    EXPECT_EQ(errors, 2);
}

}  // namespace
}  // namespace services_test
