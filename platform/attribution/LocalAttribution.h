// The attribution SDK of this game: every event with its values is appended as one JSON line to
// "vantrace-events.jsonl" in the data folder, and, when an endpoint is set, also posted to it over
// https in the background. The developer key only ever travels in the posts' header. Events sent
// before the SDK is started wait (a bounded number of them) and are written when it starts. On start
// it reports an organic install to its receiver, as an attribution service does without a campaign.
#pragma once

#include "attribution/AttributionSdk.h"
#include "attribution/HttpsPoster.h"
#include "attribution/JsonLinesFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class LocalAttribution : public AttributionSdk {
public:
    static constexpr const char* kFileName = "vantrace-events.jsonl";
    static constexpr std::size_t kMaxWaiting = 100;

    struct Options {
        std::filesystem::path folder;  // empty: the data folder at start
        std::string caFile;            // empty: the system's certificate authorities
    };

    LocalAttribution();
    explicit LocalAttribution(Options options);
    // Gives the background posts up to two seconds to finish.
    ~LocalAttribution() override;

    // Throws std::invalid_argument for a non-empty address that is not https.
    void SetServerEndpoint(const std::string& url) override;
    void InitSdk(const std::string& devKey, const std::string& appId, ConversionListener* receiver) override;
    void StartSdk() override;
    void SendEvent(const std::string& eventName, const AttributionValues& values) override;
    void DebugLog(const std::string& line) override;

    bool Started() const { return _file != nullptr; }
    // The events file, once started.
    std::filesystem::path File() const { return _file ? _file->File() : std::filesystem::path(); }
    int LinesWritten() const { return _linesWritten; }
    // Waits up to `seconds` for the background posts; true when none is left.
    bool FlushPosts(double seconds);
    const HttpsPoster* Poster() const { return _poster.get(); }

private:
    struct Waiting {
        std::string name;
        AttributionValues values;
    };
    void Write(const std::string& eventName, const AttributionValues& values);

    Options _options;
    std::string _endpoint;
    std::string _devKey;
    std::string _appId;
    ConversionListener* _receiver = nullptr;
    bool _initialised = false;
    std::unique_ptr<JsonLinesFile> _file;
    std::unique_ptr<HttpsPoster> _poster;
    std::vector<Waiting> _waiting;
    int _linesWritten = 0;
    bool _writeFailed = false;
};

}  // namespace platform
