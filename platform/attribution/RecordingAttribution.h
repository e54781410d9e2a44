// The attribution SDK's test double: it records every call, the events with their values in order.
#pragma once

#include "attribution/AttributionSdk.h"

#include <string>
#include <vector>

namespace platform {

class RecordingAttribution : public AttributionSdk {
public:
    struct SentEvent {
        std::string name;
        AttributionValues values;
        bool started = false;  // whether the SDK had been started when it was sent
    };

    std::vector<std::string> calls;  // "SetServerEndpoint <url>", "InitSdk <appId>", "StartSdk", "SendEvent <name>"
    std::vector<SentEvent> events;
    std::vector<std::string> debugLines;
    std::string devKey;
    ConversionListener* receiver = nullptr;
    bool started = false;

    void SetServerEndpoint(const std::string& url) override { calls.push_back("SetServerEndpoint " + url); }
    void InitSdk(const std::string& key, const std::string& appId, ConversionListener* listener) override {
        calls.push_back("InitSdk " + appId);
        devKey = key;
        receiver = listener;
    }
    void StartSdk() override {
        calls.push_back("StartSdk");
        started = true;
    }
    void SendEvent(const std::string& eventName, const AttributionValues& values) override {
        calls.push_back("SendEvent " + eventName);
        events.push_back({eventName, values, started});
    }
    void DebugLog(const std::string& line) override { debugLines.push_back(line); }
};

}  // namespace platform
