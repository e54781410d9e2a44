// Whoever keeps something worked out from where objects stand in the tree (the UI's layout) may watch
// them instead of working it out again every frame: a watched object tells its watcher when its
// activity, its components, its parent or its children change (the tree), or its scale.
#pragma once

namespace platform {

class SceneObject;

class ObjectWatcher {
public:
    enum class Change {
        Tree,   // activity, components added, removed, enabled or disabled, parent, children or their order
        Scale,  // the local scale
    };
    virtual void ObjectChanged(SceneObject& object, Change change) = 0;

protected:
    ~ObjectWatcher() = default;
};

}  // namespace platform
