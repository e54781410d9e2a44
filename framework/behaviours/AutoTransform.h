// Plays one configured move, turn or scale tween on its own transform. The first Play builds the tween
// and starts it; later calls only resume it, Pause holds it, and it dies with the behaviour.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"
#include "tween/Tween.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Halcor {

class AutoTransform : public CachedBehaviour {
    RW_TYPE_NAME("Halcor.AutoTransform");

public:
    // What is tweened.
    enum class Type : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

    // One tween as a template sets it; every value defaults to zero.
    struct Config {
        AutoTransform::Type _type = AutoTransform::Type::Position;
        platform::vec3 _start{0.0f};  // set at once when the tween is built
        platform::vec3 _end{0.0f};    // tweened to (Euler degrees for a rotation)
        float _duration = 0.0f;       // seconds of one pass
        platform::Ease _ease = platform::Ease::Linear;
        platform::LoopType _loopType = platform::LoopType::Restart;
        int _loopTime = 0;  // passes; -1 repeats forever
        bool _isLocal = false;  // position and rotation relative to the parent; a scale is always local

        AutoTransform::Type Type() const { return _type; }
        const platform::vec3& Start() const { return _start; }
        const platform::vec3& End() const { return _end; }
        float Duration() const { return _duration; }
        platform::Ease Ease() const { return _ease; }
        platform::LoopType LoopType() const { return _loopType; }
        int LoopTime() const { return _loopTime; }
        bool IsLocal() const { return _isLocal; }

        static void Describe(platform::StructFields<Config>& fields) {
            fields.Field("type", &Config::_type)
                .Field("start", &Config::_start)
                .Field("end", &Config::_end)
                .Field("duration", &Config::_duration)
                .Field("ease", &Config::_ease)
                .Field("loopType", &Config::_loopType)
                .Field("loopTime", &Config::_loopTime)
                .Field("isLocal", &Config::_isLocal);
        }
    };

    // Builds and starts the tween the first time; afterwards resumes it (a finished one stays finished).
    void Play();
    void Pause();
    // The tween built by the first Play, or an empty handle.
    const platform::Tween& Tween() const { return _tween; }
    const Config& GetConfig() const { return _config; }

    static void Describe(platform::StructFields<AutoTransform>& fields) {
        fields.Field("config", &AutoTransform::_config);
    }

protected:
    void OnDestroyed() override { _tween.Kill(); }

private:
    platform::Tween Build();

    Config _config;
    platform::Tween _tween;
};

inline auto EnumNames(AutoTransform::Type) {
    return std::array<std::pair<AutoTransform::Type, const char*>, 3>{{{AutoTransform::Type::Position, "Position"},
                                                                       {AutoTransform::Type::Rotation, "Rotation"},
                                                                       {AutoTransform::Type::Scale, "Scale"}}};
}

}  // namespace Halcor
