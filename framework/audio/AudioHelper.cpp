/*
 * Builds the manager's object and component when the stored reference is empty, and otherwise
 * returns the component that the reference holds.
 */
#include "framework/audio/AudioHelper.h"

#include "scene/Runtime.h"

#include <string>

namespace Halcor {

AudioManager& AudioHelper::Instance() {
    if (_instance.Empty()) {
        platform::SceneObject& object =
            platform::Runtime::Current().CreateObject(std::string(platform::TypeNameOf<AudioManager>()));
        _instance = &object.AddComponent<AudioManager>();
    }
    return *_instance.Get();
}

}  // namespace Halcor
