/*
 * Builds one analytics event per song operation. An operation takes the four common entries from
 * Head(), appends its own values from m_context and hands the list to LogEvent, which finds the
 * sink and forwards it. The context is read but never cleared here, so a value stays in later
 * events until the game overwrites it. Callers therefore fill the context first and log
 * afterwards.
 */
#include "services/analytics/EngagmentAnalytics.h"

#include "services/core/Bootstrap.h"
#include "services/core/Development.h"

namespace Velnora::Orbelkit {

// Returns a new list by value, so appending to it changes neither the context nor another event.
// An unset string still gets its entry, which keeps the leading keys in the same positions.
AnalyticsParameters EngagmentAnalytics::Head() const {
    return {{"song_id", ValueOf(m_context.SongId)},
            {"song_name", ValueOf(m_context.SongName)},
            {"type_song", ValueOf(m_context.SongType)},
            {"level", ValueOf(m_context.Level)}};
}

// Looks the sink up on every call instead of keeping a pointer, so a sink registered later serves
// the next event. An event logged before that is dropped, not queued. The operations below call
// this virtual method, so an override sees their events too.
void EngagmentAnalytics::LogEvent(const std::string& eventName, const AnalyticsParameters& params) {
    IAnalytics* analytics = Bootstrap::GetService<IAnalytics>();
    if (!analytics) {
        Development::Log("Analytics Service is not available", LogType::Error);
        return;
    }
    analytics->LogEvent(eventName, params);
}

// Six entries: the four common ones, then the source and the unlock value.
void EngagmentAnalytics::LogEventSongStart() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_START, params);
}

// Carries no score or play time; those figures go out with LogEventSongResult.
void EngagmentAnalytics::LogEventSongEnd() {
    AnalyticsParameters params = Head();
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_END, params);
}

// Twelve entries. The numbers are plain integers that start at 0, so a field nobody filled can't
// be told from a real result of 0.
void EngagmentAnalytics::LogEventSongResult() {
    AnalyticsParameters params = Head();
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    params.emplace_back("progress", ValueOf(m_context.Progress));
    params.emplace_back("score", ValueOf(m_context.Score));
    params.emplace_back("playtime", ValueOf(m_context.PlayTime));
    params.emplace_back("note_midi", ValueOf(m_context.NoteMidi));
    params.emplace_back("playtime_midi", ValueOf(m_context.PlayTimeMidi));
    params.emplace_back("currency", ValueOf(m_context.Currency));
    params.emplace_back("type_currency", ValueOf(m_context.CurrencyType));
    LogEvent(EVENT_SONG_RESULT, params);
}

// Begins with the same twelve entries as LogEventSongResult, in the same order, and adds three for
// fifteen. A figure added to one list has to be added to the other to keep them aligned.
void EngagmentAnalytics::LogEventSongFailed() {
    AnalyticsParameters params = Head();
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    params.emplace_back("progress", ValueOf(m_context.Progress));
    params.emplace_back("score", ValueOf(m_context.Score));
    params.emplace_back("playtime", ValueOf(m_context.PlayTime));
    params.emplace_back("note_midi", ValueOf(m_context.NoteMidi));
    params.emplace_back("playtime_midi", ValueOf(m_context.PlayTimeMidi));
    params.emplace_back("currency", ValueOf(m_context.Currency));
    params.emplace_back("type_currency", ValueOf(m_context.CurrencyType));
    params.emplace_back("challenge", ValueOf(m_context.Challenge));
    params.emplace_back("obstacle", ValueOf(m_context.Obstacle));
    // This key keeps its capitals, unlike the lower-case keys around it, and its value is an
    // optional string, not a bool.
    params.emplace_back("AbleToContinue", ValueOf(m_context.AbleToContinue));
    LogEvent(EVENT_SONG_FAILED, params);
}

// Has the same five keys as LogEventSongEnd, so the event name alone tells them apart.
void EngagmentAnalytics::LogEventSongRevive() {
    AnalyticsParameters params = Head();
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_REVIVE, params);
}

// Shares its key list with LogEventSongSuggestClick; change both together to keep shows and clicks
// comparable.
void EngagmentAnalytics::LogEventSongSuggestShow() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_SUGGEST_SHOW, params);
}

void EngagmentAnalytics::LogEventSongSuggestClick() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_SUGGEST_CLICK, params);
}

// Matches LogEventSongPreviewClick key for key; the event name is the difference.
void EngagmentAnalytics::LogEventSongPreview() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_PREVIEW, params);
}

void EngagmentAnalytics::LogEventSongPreviewClick() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_PREVIEW_CLICK, params);
}

// Leaves out "item_source", which LogEventSongClick does send.
void EngagmentAnalytics::LogEventSongImpression() {
    AnalyticsParameters params = Head();
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_IMPRESSION, params);
}

void EngagmentAnalytics::LogEventSongClick() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_CLICK, params);
}

// The one operation here that sends "response_time", placed last as the seventh entry.
void EngagmentAnalytics::LogEventSongAp() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    params.emplace_back("response_time", ValueOf(m_context.ResponseTime));
    LogEvent(EVENT_SONG_AP, params);
}

// The name sent is "continue_impression", although the constant's words run in another order.
// Unlike LogEventSongImpression, it includes "item_source".
void EngagmentAnalytics::LogEventContinueImpression() {
    AnalyticsParameters params = Head();
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    LogEvent(EVENT_SONG_IMPRESSION_CONTINUE, params);
}

// The one operation here that sends "num_accumulate".
void EngagmentAnalytics::LogEventUnlockSong() {
    AnalyticsParameters params = Head();
    // "unlock" before "item_source" in this one.
    params.emplace_back("unlock", ValueOf(m_context.Unlock));
    params.emplace_back("item_source", ValueOf(m_context.ItemSource));
    params.emplace_back("num_accumulate", ValueOf(m_context.NumAccumulate));
    LogEvent(EVENT_SONG_UNLOCK, params);
}

}  // namespace Velnora::Orbelkit
