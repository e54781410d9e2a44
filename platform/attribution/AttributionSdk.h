// The attribution SDK as the game sees it: initialised with a developer key, an application id and
// the receiver of its conversion callbacks, then started; it sends in-app events (a name and string
// values) and keeps a debug log. One SDK is installed per process (the local one in the game, a
// recording double in tests).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// Told by the SDK about install conversions and app-open attributions.
class ConversionListener {
public:
    virtual ~ConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk();

    // The installed SDK; throws std::logic_error when none is.
    static AttributionSdk& Current();
    static bool HasCurrent();
    // Installs `sdk` (not owned; null uninstalls).
    static void Install(AttributionSdk* sdk);

    // Where events are also posted (an https address); empty: nowhere. Set before Start.
    virtual void SetServerEndpoint(const std::string& url) = 0;
    // The key is kept for the transport and never written to a log or a file.
    virtual void InitSdk(const std::string& devKey, const std::string& appId, ConversionListener* receiver) = 0;
    virtual void StartSdk() = 0;
    virtual void SendEvent(const std::string& eventName, const AttributionValues& values) = 0;
    virtual void DebugLog(const std::string& line) = 0;
};

// Installs an SDK for the life of a scope (tests), putting back the one installed before.
class ScopedAttributionSdk {
public:
    explicit ScopedAttributionSdk(AttributionSdk& sdk);
    ~ScopedAttributionSdk();
    ScopedAttributionSdk(const ScopedAttributionSdk&) = delete;
    ScopedAttributionSdk& operator=(const ScopedAttributionSdk&) = delete;

private:
    AttributionSdk* _previous;
};

}  // namespace platform
