#include "scene/Scene.h"

#include "scene/SceneObject.h"

#include <algorithm>

namespace platform {

Scene::~Scene() { DeleteAll(); }

SceneObject& Scene::NewObject(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name), *this);
    SceneObject& reference = *object;
    Adopt(std::move(object));
    AddRoot(reference);
    return reference;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    std::size_t slot = object._sceneSlot;
    std::unique_ptr<SceneObject> released = std::move(_objects[slot]);
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
    return released;
}

void Scene::AddRoot(SceneObject& object, int index) {
    if (index < 0 || index > static_cast<int>(_roots.size())) index = static_cast<int>(_roots.size());
    _roots.insert(_roots.begin() + index, &object);
}

void Scene::RemoveRoot(SceneObject& object) {
    // The last root is the common case: an object made a moment ago and given a parent (a clone's
    // parts); a load's roots go from the first.
    if (!_roots.empty() && _roots.back() == &object) {
        _roots.pop_back();
        return;
    }
    auto it = std::find(_roots.begin(), _roots.end(), &object);
    if (it != _roots.end()) _roots.erase(it);
}

void Scene::DeleteAll() {
    _roots.clear();
    _objects.clear();
}

}  // namespace platform
