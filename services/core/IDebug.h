// The SDK's log: messages of the scene runtime's log kinds.
#pragma once

#include <string>

namespace Velnora::Orbelkit {

// The scene runtime's numbering of log kinds.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class IDebug {
public:
    virtual ~IDebug() = default;
    virtual void WriteLog(const std::string& s, LogType type = LogType::Log) = 0;
};

}  // namespace Velnora::Orbelkit
