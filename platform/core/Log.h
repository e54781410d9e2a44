// The runtime's logger: info, warning and error messages tagged by subsystem.
// Messages go to standard error by default; tests install a capture to read them.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogMessage {
    LogLevel level;
    std::string tag;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogMessage&)>;

    static void Write(LogLevel level, std::string_view tag, std::string_view text);

    template <typename... Args>
    static void Info(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, tag, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, tag, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, tag, fmt::format(format, std::forward<Args>(args)...));
    }

    // Messages below this level are dropped before they reach any sink.
    static void SetMinimumLevel(LogLevel level);

    // Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Collects every message written while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& Messages() const { return _messages; }
    bool Contains(LogLevel level, std::string_view textPart) const;
    void Clear() { _messages.clear(); }

private:
    std::vector<LogMessage> _messages;
    Log::Sink _previous;
};

}  // namespace platform
