// The engagement events of a song game, each sent with parameters taken from the shared context.
#pragma once

#include "services/analytics/EngagementContext.h"

namespace Velnora::Orbelkit {

class IEngagementAnalytics {
public:
    virtual ~IEngagementAnalytics() = default;
    virtual EngagementContext& Context() = 0;
    virtual void LogEventSongEnd() = 0;
    virtual void LogEventSongStart() = 0;
    virtual void LogEventSongResult() = 0;
    virtual void LogEventSongFailed() = 0;
    virtual void LogEventSongRevive() = 0;
    virtual void LogEventSongSuggestClick() = 0;
    virtual void LogEventSongSuggestShow() = 0;
    virtual void LogEventSongPreview() = 0;
    virtual void LogEventSongPreviewClick() = 0;
    virtual void LogEventSongImpression() = 0;
    virtual void LogEventSongClick() = 0;
    virtual void LogEventSongAp() = 0;
    virtual void LogEventContinueImpression() = 0;
    virtual void LogEventUnlockSong() = 0;
};

}  // namespace Velnora::Orbelkit
