// The analytics event names of interstitials.
#pragma once

namespace Velnora::Orbelkit {

// Holds the names as compile-time constants, so they need no instance and can be used even during
// static initialisation.
struct FullAdsTypes {
    static constexpr const char* EVENT_FULLADS_REQUEST = "fullads_request";
    static constexpr const char* EVENT_FULLADS_REQUEST_FAILED = "fullads_request_failed";
    static constexpr const char* EVENT_FULLADS_REQUEST_SUCCESS = "fullads_request_success";
    static constexpr const char* EVENT_FULLADS_SHOW_READY = "fullads_show_ready";
    // "notready" is one word here, without the underscore that separates the other parts; code
    // that matches names by text must spell it this way.
    static constexpr const char* EVENT_FULLADS_SHOW_NOTREADY = "fullads_show_notready";
    static constexpr const char* EVENT_FULLADS_SHOW = "fullads_show";
    static constexpr const char* EVENT_FULLADS_SHOW_FAILED = "fullads_show_failed";
    static constexpr const char* EVENT_FULLADS_FINISH = "fullads_finish";
    static constexpr const char* EVENT_FULLADS_CLICK = "fullads_click";
};

}  // namespace Velnora::Orbelkit
