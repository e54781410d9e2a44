// Object trees from documents, and clones of object trees.
//
// A node is {"name", "active", "position", "rotation" (Euler degrees), "scale", "components": [{"type",
// "enabled", fields...}], "children": [nodes]}, or {"template": "Templates/X"} with the same placement
// keys, which clones that template there. A template document is {"root": node}; a scene document is
// {"scene": "Name", "objects": [nodes]}. Nothing is created or enabled here: callers wake the result.
#pragma once

#include "assets/ReadContext.h"

#include <memory>
#include <string>

namespace platform {

class AssetDatabase;
class Scene;
class SceneObject;
class Template;
class Transform;

// Fills `scene` with the objects of a scene document.
void PopulateScene(Scene& scene, const Json& document, const std::string& file, AssetDatabase& assets);

// Builds a template from its document.
std::unique_ptr<Template> BuildTemplate(const Json& document, const std::string& path, const std::string& file,
                                        AssetDatabase& assets);

// Copies `original` with its children and components into `scene` at the top level, with the
// original's local placement. References among the copied objects point to the copies.
SceneObject& CloneHierarchy(const SceneObject& original, Scene& scene);

}  // namespace platform
