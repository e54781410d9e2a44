// The analytics event names of rewarded videos and banners.
#pragma once

namespace Velnora::Orbelkit {

// RewardedVideoAdUnit passes the video names to the analytics sink unchanged, so editing a literal
// renames the event there.
struct VideoAdsEventTypes {
    static constexpr const char* EVENT_VIDEOADS_SHOW_READY = "videoads_show_ready";
    // Means no show was attempted, whereas the show_failed name below is logged when the SDK
    // reports a failed show.
    static constexpr const char* EVENT_VIDEOADS_SHOW_NOTREADY = "videoads_show_notready";
    static constexpr const char* EVENT_VIDEOADS_SHOW = "videoads_show";
    static constexpr const char* EVENT_VIDEOADS_SHOW_FAILED = "videoads_show_failed";
    static constexpr const char* EVENT_VIDEOADS_FINISH = "videoads_finish";
    static constexpr const char* EVENT_VIDEOADS_CLICK = "videoads_click";
    static constexpr const char* EVENT_BANNERADS_SHOW = "bannerads_show";
    static constexpr const char* EVENT_BANNERADS_CLICK = "bannerads_click";
};

}  // namespace Velnora::Orbelkit
