// The registered engagement analytics: one event per operation, its parameter map built anew from the
// context in a fixed key order, sent to the analytics sink.
#pragma once

#include "services/analytics/IEngagementAnalytics.h"
#include "services/core/IAnalytics.h"
#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Object.h"

#include <string>

namespace Velnora::Orbelkit {

class EngagmentAnalytics : public platform::Object, public IEngagementAnalytics {
    RW_TYPE_NAME("Velnora.Orbelkit.EngagmentAnalytics");

public:
    static inline const InjectServiceAttribute InjectService{};

    static constexpr const char* EVENT_SONG_START = "song_start";
    static constexpr const char* EVENT_SONG_END = "song_end";
    static constexpr const char* EVENT_SONG_RESULT = "song_result";
    static constexpr const char* EVENT_SONG_FAILED = "song_fail";
    static constexpr const char* EVENT_SONG_REVIVE = "song_revive";
    static constexpr const char* EVENT_SONG_SUGGEST_SHOW = "song_suggest_show";
    static constexpr const char* EVENT_SONG_SUGGEST_CLICK = "song_suggest_click";
    static constexpr const char* EVENT_SONG_PREVIEW = "song_preview";
    static constexpr const char* EVENT_SONG_PREVIEW_CLICK = "song_preview_click";
    static constexpr const char* EVENT_SONG_IMPRESSION = "song_impression";
    static constexpr const char* EVENT_SONG_CLICK = "song_click";
    static constexpr const char* EVENT_SONG_AP = "song_ap";
    static constexpr const char* EVENT_SONG_IMPRESSION_CONTINUE = "continue_impression";
    static constexpr const char* EVENT_SONG_UNLOCK = "song_unlock";

    EngagementContext& Context() override { return m_context; }

    void LogEventSongEnd() override;
    void LogEventSongStart() override;
    void LogEventSongResult() override;
    void LogEventSongFailed() override;
    void LogEventSongRevive() override;
    void LogEventSongSuggestClick() override;
    void LogEventSongSuggestShow() override;
    void LogEventSongPreview() override;
    void LogEventSongPreviewClick() override;
    void LogEventSongImpression() override;
    void LogEventSongClick() override;
    void LogEventSongAp() override;
    void LogEventContinueImpression() override;
    void LogEventUnlockSong() override;

    // Sends through the analytics sink; without one, logs an error and sends nothing.
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& params);

private:
    // "song_id", "song_name", "type_song", "level": the keys every event begins with.
    AnalyticsParameters Head() const;

    EngagementContext m_context;
};

}  // namespace Velnora::Orbelkit
