// Where a runtime's scenes and clones come from. The runtime keeps the order and the lifecycle of
// loading and cloning (what goes first, when the new objects are created and enabled); the module that
// reads documents builds and copies the objects, and is handed to the runtime when it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Scene;
class SceneObject;

// A scene read ahead of its activation: its name, and what builds its objects into a scene.
struct PreparedScene {
    std::string name;
    std::function<void(Scene&)> populate;  // creates and enables nothing: the runtime wakes the objects
};

class SceneContent {
public:
    virtual ~SceneContent() = default;

    // The scene paths by build index.
    virtual std::vector<std::string> ReadBuildList() = 0;
    // Reads the scene at `path`; fails when it cannot be read.
    virtual PreparedScene ReadScene(const std::string& path) = 0;
    // Copies `original` with its children and components into `scene` at the top level, with the
    // original's local placement; references among the copied objects point to the copies. Creates
    // and enables nothing.
    virtual SceneObject& Clone(const SceneObject& original, Scene& scene) = 0;
};

}  // namespace platform
