// An object template: a hierarchy read from a document, kept outside every live scene, to be cloned.
#pragma once

#include "scene/Object.h"
#include "scene/Scene.h"

#include <memory>
#include <string>

namespace platform {

class SceneObject;

class Template : public Object {
public:
    explicit Template(std::string path)
        : _path(std::move(path)), _holder(std::make_unique<Scene>(_path, -1, Scene::Kind::TemplateHolder)) {}

    const std::string& Path() const { return _path; }
    Scene& Holder() { return *_holder; }
    SceneObject& Root() const { return *_root; }
    void SetRoot(SceneObject& root) { _root = &root; }

private:
    std::string _path;
    std::unique_ptr<Scene> _holder;
    SceneObject* _root = nullptr;
};

}  // namespace platform
