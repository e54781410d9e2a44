// The SDK's logging service: messages of the runtime's log kinds, passed to the runtime's log while
// logging is on (it is from the start).
#pragma once

#include "services/core/IDebug.h"
#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Object.h"

#include <string>

namespace Velnora::Orbelkit {

class Development : public platform::Object, public IDebug {
    RW_TYPE_NAME("Velnora.Orbelkit.Development");

public:
    static inline const InjectServiceAttribute InjectService{};

    static inline bool isActiveLog = true;

    // Warnings as warnings, messages as info, asserts dropped, everything else as errors.
    static void Log(const std::string& s, LogType type = LogType::Log);
    // On, or when switching off, on only in a debug build.
    static void SetActiveLog(bool isActive);

    void WriteLog(const std::string& s, LogType type = LogType::Log) override { Log(s, type); }
};

}  // namespace Velnora::Orbelkit
