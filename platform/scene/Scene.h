// A scene: the objects loaded from one scene document (or created while it is active), owned here.
// Template contents live in a scene of their own that is never live.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class Scene {
public:
    enum class Kind { Loaded, Persistent, TemplateHolder };

    Scene(std::string name, int buildIndex, Kind kind) : _name(std::move(name)), _buildIndex(buildIndex), _kind(kind) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    Kind GetKind() const { return _kind; }
    // Objects of a live scene take part in the frame; template contents do not.
    bool IsLive() const { return _kind != Kind::TemplateHolder; }

    // Top-level objects in their order.
    const std::vector<SceneObject*>& RootObjects() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Creates a top-level object owned by this scene. Nothing is created or enabled here.
    SceneObject& NewObject(std::string name);

private:
    friend class SceneObject;
    friend class Transform;
    friend class Runtime;

    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);
    void AddRoot(SceneObject& object, int index = -1);
    void RemoveRoot(SceneObject& object);
    void DeleteAll();

    std::string _name;
    int _buildIndex;
    Kind _kind;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
};

}  // namespace platform
