/*
 * Turns the SDK's calls into lines of a local file and, optionally, network posts.
 * SetServerEndpoint and InitSdk store what StartSdk uses to build the file and the poster, so they
 * belong before it. The open file is what marks the SDK as started: until then SendEvent holds
 * events in memory, and StartSdk writes them out in order. From then on Write serves both
 * destinations.
 */
#include "attribution/LocalAttribution.h"

#include "core/Log.h"
#include "core/RuntimePlatform.h"
#include "io/DataFolder.h"

#include <fmt/chrono.h>

#include <chrono>
#include <stdexcept>

namespace platform {
namespace {

constexpr const char* kTag = "attribution";

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The milliseconds within the current second, padded to three digits below: a count ending in
    // 5042 gives "042".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(system_clock::to_time_t(now)), millis);
}

nlohmann::ordered_json ValuesOf(const AttributionValues& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated key keeps its first position and takes the last value.
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

}  // namespace

LocalAttribution::LocalAttribution() = default;

LocalAttribution::LocalAttribution(Options options) : _options(std::move(options)) {}

LocalAttribution::~LocalAttribution() {
    // Waits here because destroying the poster discards whatever is still queued.
    if (_poster && !_poster->Flush(2.0)) Log::Warning(kTag, "attribution posts still waiting at exit are dropped");
}

void LocalAttribution::SetServerEndpoint(const std::string& url) {
    if (!url.empty() && !HttpsPoster::IsHttps(url)) {
        throw std::invalid_argument("the attribution endpoint must be an https address");
    }
    _endpoint = url;
}

void LocalAttribution::InitSdk(const std::string& devKey, const std::string& appId, ConversionListener* receiver) {
    _devKey = devKey;
    _appId = appId;
    _receiver = receiver;
    _initialised = true;
    DebugLog(fmt::format("initialised for \"{}\"{}", appId, devKey.empty() ? " without a developer key" : ""));
}

void LocalAttribution::StartSdk() {
    // A second start does nothing, so the receiver is not told of the conversion again.
    if (_file) return;
    if (!_initialised) {
        DebugLog("not started: the SDK was never initialised");
        return;
    }
    const std::filesystem::path folder = _options.folder.empty() ? DataFolder::Path() : _options.folder;
    _file = std::make_unique<JsonLinesFile>(folder / kFileName);
    if (!_endpoint.empty()) {
        // The options not named here keep their defaults: a 15 second timeout and 256 queued
        // bodies.
        _poster = std::make_unique<HttpsPoster>(HttpsPoster::Options{_endpoint, _devKey, _options.caFile});
    }
    DebugLog(fmt::format("started; events go to {}{}", _file->File().string(),
                         _poster ? " and to the attribution server" : ""));
    // A launch counts as the first when the events file was not there before, so deleting that
    // file makes the next launch a first one again.
    const bool firstLaunch = !_file->Existed();
    std::vector<Waiting> waiting;
    waiting.swap(_waiting);
    // Write stamps the time, so events that waited carry the moment of the start.
    for (const auto& event : waiting) Write(event.name, event.values);
    // Told last, so an event sent from inside the callback goes straight to the file, behind those
    // that waited.
    if (_receiver) {
        nlohmann::ordered_json conversion = {{"af_status", "Organic"}, {"is_first_launch", firstLaunch}};
        _receiver->onConversionDataSuccess(conversion.dump());
    }
}

void LocalAttribution::SendEvent(const std::string& eventName, const AttributionValues& values) {
    if (!_file) {
        // The 101st event sent before the start pushes out the first.
        if (_waiting.size() >= kMaxWaiting) {
            DebugLog("not started: the oldest waiting event \"" + _waiting.front().name + "\" is dropped");
            _waiting.erase(_waiting.begin());
        }
        _waiting.push_back({eventName, values});
        return;
    }
    Write(eventName, values);
}

void LocalAttribution::Write(const std::string& eventName, const AttributionValues& values) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["appId"] = _appId;
    const auto platformName = Application::PlatformName(Application::PlatformCode());
    // A platform without a name is written as its numeric code.
    line["platform"] = platformName ? std::string(*platformName) : std::to_string(Application::PlatformCode());
    line["event"] = eventName;
    line["values"] = ValuesOf(values);
    try {
        _file->Append(line);
        ++_linesWritten;
        // A success ends the run of failures, so the next failure warns again.
        _writeFailed = false;
    } catch (const std::exception& error) {
        // One warning per run of failures: a full disk must not flood the log.
        if (!_writeFailed) Log::Warning(kTag, "attribution event \"{}\" not kept: {}", eventName, error.what());
        _writeFailed = true;
    }
    // Posting does not depend on the file: an event that could not be appended is still sent, and
    // its time is the one put in the line.
    if (_poster) {
        nlohmann::ordered_json body = {{"appId", _appId},
                                       {"eventName", eventName},
                                       {"eventValue", ValuesOf(values)},
                                       {"eventTime", line["time"]}};
        _poster->Post(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), eventName);
    }
}

void LocalAttribution::DebugLog(const std::string& line) { Log::Info(kTag, "vantrace: {}", line); }

// Without a poster nothing can be waiting, so the answer is true at once.
bool LocalAttribution::FlushPosts(double seconds) { return !_poster || _poster->Flush(seconds); }

}  // namespace platform
