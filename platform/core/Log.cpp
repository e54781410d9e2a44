/*
 * Filters messages by level and passes each to one shared sink, or to stderr when none is set.
 * LogCapture swaps in a sink that collects messages and puts the previous one back when destroyed.
 */
#include "core/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// Created on first use, so logging works even while other static objects are being set up.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// Messages may come from other threads (a transfer in the background): one at a time reaches the sink.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
    if (level < MinimumLevel()) return;
    LogMessage message{level, std::string(tag), std::string(text)};
    // The lock is held while the sink runs; being recursive, it lets a sink log a message itself
    // without deadlocking.
    std::lock_guard lock(SinkMutex());
    if (auto& sink = CurrentSink()) {
        sink(message);
        return;
    }
    // Passing data() to %s works because ToString returns string literals, which end in a null.
    std::fprintf(stderr, "[%s] %s: %s\n", ToString(level).data(), message.tag.c_str(), message.text.c_str());
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

// While the capture lives, messages do not reach the previous sink. Nested captures must end in
// reverse order to restore the right one.
LogCapture::LogCapture() {
    _previous = Log::SetSink([this](const LogMessage& message) { _messages.push_back(message); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(LogLevel level, std::string_view textPart) const {
    for (const auto& message : _messages) {
        if (message.level == level && message.text.find(textPart) != std::string::npos) return true;
    }
    return false;
}

}  // namespace platform
