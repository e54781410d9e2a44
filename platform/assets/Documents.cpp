/*
 * Builds object trees from JSON documents and copies existing trees, both in two passes. The first
 * pass creates objects and components; the second fills the component fields, when whatever a
 * reference may point to already exists. For documents, TreeBuilder queues the components in Build
 * and fills them in ReadFields, with the context's resolveObject turning paths into objects. For
 * copies, CloneNode records pairs of original and copy, and CloneHierarchy then copies the fields.
 * A template instance inside a document joins the two: it is cloned first, and its overrides are
 * queued with the other components.
 */
#include "assets/Documents.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Builds nodes in a first pass (objects and components), then reads every component's fields in a
// second pass, so that references may point anywhere in the document.
class TreeBuilder {
public:
    // Holds both by reference, so they must outlive the builder.
    TreeBuilder(ReadContext& context, Scene& scene) : _context(context), _scene(scene) {}

    // Calls itself for children, so parents are made before them. A null parent gives an object at
    // the top level, and a node with "template" is handed to BuildInstance before its keys are
    // checked, as it allows other ones.
    SceneObject& Build(const Json& node, Transform* parent) {
        if (!node.is_object()) _context.Fail("expected an object node, got " + detail::JsonTypeName(node));
        if (node.contains("template")) return BuildInstance(node, parent);

        for (const auto& [key, value] : node.items()) {
            static constexpr std::string_view known[] = {"name", "active", "position", "rotation",
                                                         "scale", "components", "children"};
            // Refusing unknown keys makes a misspelled "postion" an error instead of an object
            // silently left at its default place.
            if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                FieldScope scope(_context, key);
                _context.Fail("unknown field");
            }
        }
        std::string name = "Object";
        if (node.contains("name")) {
            FieldScope scope(_context, "name");
            ReadField(node["name"], name, _context);
        }
        SceneObject& object = _scene.NewObject(name);
        // Attached before ReadPlacement, whose position, rotation and scale are local to the
        // parent.
        if (parent) object.GetTransform().SetParent(parent, false);
        ReadPlacement(node, object);

        if (node.contains("components")) {
            FieldScope scope(_context, "components");
            const Json& components = node["components"];
            if (!components.is_array()) _context.Fail("expected an array");
            for (std::size_t i = 0; i < components.size(); ++i) AddComponent(object, components[i], i);
        }
        if (node.contains("children")) {
            FieldScope scope(_context, "children");
            const Json& children = node["children"];
            if (!children.is_array()) _context.Fail("expected an array");
            for (std::size_t i = 0; i < children.size(); ++i) {
                FieldScope child(_context, "[" + std::to_string(i) + "]");
                Build(children[i], &object.GetTransform());
            }
        }
        return object;
    }

    // Call once the whole tree is built. Entries are handled in the order they were queued, and
    // the names in braces are keys of the entry that the first pass has dealt with.
    void ReadFields() {
        for (auto& pending : _pending) {
            // The scopes open during the first pass are closed by now, so the stored path puts the
            // component's place back into error messages.
            FieldScope scope(_context, pending.path);
            if (pending.isOverride) {
                pending.type->read(*pending.component, *pending.node, _context, {"type", "object"});
            } else {
                pending.type->read(*pending.component, *pending.node, _context, {"type", "enabled"});
            }
        }
        _pending.clear();
    }

private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        // Points into the caller's document, which must stay alive and unchanged until ReadFields
        // has run.
        const Json* node;
        std::string path;  // where the component stands in the document, for errors
        bool isOverride = false;
    };

    // Sets just what the node names. An absent key leaves a new object at its defaults and a
    // template instance at the values copied from the template.
    void ReadPlacement(const Json& node, SceneObject& object) {
        Transform& transform = object.GetTransform();
        if (node.contains("active")) {
            FieldScope scope(_context, "active");
            bool active = true;
            ReadField(node["active"], active, _context);
            object.SetActive(active);
        }
        if (node.contains("position")) {
            FieldScope scope(_context, "position");
            vec3 position;
            ReadField(node["position"], position, _context);
            transform.SetLocalPosition(position);
        }
        if (node.contains("rotation")) {
            FieldScope scope(_context, "rotation");
            quat rotation;
            ReadField(node["rotation"], rotation, _context);
            transform.SetLocalRotation(rotation);
        }
        if (node.contains("scale")) {
            FieldScope scope(_context, "scale");
            vec3 scale;
            ReadField(node["scale"], scale, _context);
            transform.SetLocalScale(scale);
        }
    }

    // An instance takes neither "components" nor "children": it has the parts of its template, and
    // the node can change their fields only through "overrides".
    SceneObject& BuildInstance(const Json& node, Transform* parent) {
        for (const auto& [key, value] : node.items()) {
            static constexpr std::string_view known[] = {"template", "name",  "active",   "position",
                                                         "rotation", "scale", "overrides"};
            if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                FieldScope scope(_context, key);
                _context.Fail("unknown field");
            }
        }
        FieldScope scope(_context, "template");
        std::string path;
        ReadField(node["template"], path, _context);
        // A context may come without an asset database, and then there is nowhere to load a
        // template from.
        if (!_context.Assets()) _context.Fail("templates cannot be used here");
        // A template whose document contains an instance of itself fails in this call, because its
        // path is still marked as loading.
        Template* source = _context.Assets()->LoadTemplate(path);
        // Also reached when the document exists but is a data asset, since LoadTemplate gives null
        // for another type.
        if (!source) _context.Fail("no template at \"" + path + "\"");
        // The template's own tree is shared by its instances, so the name, placement and overrides
        // below go to a copy.
        SceneObject& object = CloneHierarchy(source->Root(), _scene);
        if (parent) object.GetTransform().SetParent(parent, false);
        if (node.contains("name")) {
            std::string name;
            ReadField(node["name"], name, _context);
            object.SetName(name);
        }
        ReadPlacement(node, object);
        if (node.contains("overrides")) ReadOverrides(node["overrides"], object);
        return object;
    }

    // [{"object": "Child/Path" (or "" for the instance itself), "type": "Component.Type", fields...}]:
    // fields of the instance's components, read in the second pass like any component's.
    void ReadOverrides(const Json& overrides, SceneObject& instance) {
        FieldScope scope(_context, "overrides");
        if (!overrides.is_array()) _context.Fail("expected an array");
        for (std::size_t i = 0; i < overrides.size(); ++i) {
            FieldScope entry(_context, "[" + std::to_string(i) + "]");
            const Json& node = overrides[i];
            if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
                _context.Fail("an override needs the \"type\" of the component it changes");
            }
            // Without "object" the path is empty and the override addresses the instance's top
            // object.
            std::string objectPath = node.contains("object") && node["object"].is_string() ? node["object"].get<std::string>() : "";
            Transform* target = instance.GetTransform().Find(objectPath);
            if (!target) _context.Fail("the template has no object at \"" + objectPath + "\"");
            std::string typeName = node["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Global().Find(typeName);
            // Stays null for an unregistered type name as well as for a component the object
            // lacks, so one error covers both.
            Component* component = nullptr;
            if (type) {
                for (const auto& owned : target->Owner().Components()) {
                    const Component& candidate = *owned;
                    // Compares the exact runtime type: naming a base class does not find a derived
                    // component. Where an object has two components of the type, the first is
                    // taken.
                    if (std::type_index(typeid(candidate)) == type->type) {
                        component = owned.get();
                        break;
                    }
                }
            }
            if (!component) _context.Fail("the object has no component \"" + typeName + "\"");
            // The component already has the template's field values, copied by CloneHierarchy, so
            // the queued read changes a finished copy.
            _pending.push_back(PendingFields{component, type, &node, _context.FieldPath() + "(" + typeName + ")", true});
        }
    }

    void AddComponent(SceneObject& object, const Json& node, std::size_t index) {
        FieldScope scope(_context, "[" + std::to_string(index) + "]");
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            _context.Fail("a component needs a \"type\" name");
        }
        std::string typeName = node["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (!type) _context.Fail("unknown type \"" + typeName + "\"");
        // The cast below does not check the type, so anything but a component must be stopped
        // here.
        if (!type->isComponent) _context.Fail("\"" + typeName + "\" is not a component type");
        // Owned from the start: a field that fails to read below drops it with the error.
        std::unique_ptr<Component> owned(static_cast<Component*>(type->create().release()));
        Component* component = owned.get();
        if (node.contains("enabled")) {
            FieldScope enabled(_context, "enabled");
            bool value = true;
            ReadField(node["enabled"], value, _context);
            // Set before the component joins the object, so AddComponent already sees the right
            // state.
            component->SetEnabled(value);
        }
        object.AddComponent(std::move(owned));
        // The raw pointer stays valid after the move, as the object now owns the same component.
        // The path is taken here, while the enclosing scopes are still open.
        _pending.push_back(PendingFields{component, type, &node, _context.FieldPath() + "(" + typeName + ")"});
    }

    ReadContext& _context;
    Scene& _scene;
    std::vector<PendingFields> _pending;
};

}  // namespace

// Adds the document's objects to whatever the scene already holds. The first problem throws, so
// later ones are not reported.
void PopulateScene(Scene& scene, const Json& document, const std::string& file, AssetDatabase& assets) {
    ReadContext context(file, &assets);
    if (!document.is_object() || !document.contains("objects")) context.Fail("a scene document needs \"objects\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "scene" && key != "objects") {
            FieldScope scope(context, key);
            context.Fail("unknown field");
        }
    }
    // Splits off the first name as a root object: "Level/Door/Handle" looks for a root "Level" and
    // then for "Door/Handle" below it. Several roots may share a name; if the rest of the path is
    // not found under one, the next is tried. A path without '/' takes the first match.
    context.resolveObject = [&scene](std::string_view path) -> SceneObject* {
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (SceneObject* root : scene.RootObjects()) {
            if (root->Name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            Transform* found = root->GetTransform().Find(path.substr(slash + 1));
            if (found) return &found->Owner();
        }
        return nullptr;
    };
    TreeBuilder builder(context, scene);
    {
        const Json& objects = document["objects"];
        // The block closes this scope before ReadFields, whose stored paths already contain
        // "objects"; otherwise errors would name it twice.
        FieldScope scope(context, "objects");
        if (!objects.is_array()) context.Fail("expected an array");
        for (std::size_t i = 0; i < objects.size(); ++i) {
            FieldScope node(context, "[" + std::to_string(i) + "]");
            builder.Build(objects[i], nullptr);
        }
    }
    builder.ReadFields();
}

std::unique_ptr<Template> BuildTemplate(const Json& document, const std::string& path, const std::string& file,
                                        AssetDatabase& assets) {
    ReadContext context(file, &assets);
    if (!document.is_object() || !document.contains("root")) context.Fail("a template document needs \"root\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "root") {
            FieldScope scope(context, key);
            context.Fail("unknown field");
        }
    }
    auto result = std::make_unique<Template>(path);
    // A plain pointer for the lambda below. The template stays at the same address when the
    // unique_ptr is returned.
    Template* built = result.get();
    // Paths start below the template's root, unlike in a scene, where the first name is that of a
    // root object.
    context.resolveObject = [built](std::string_view objectPath) -> SceneObject* {
        Transform* found = built->Root().GetTransform().Find(objectPath);
        return found ? &found->Owner() : nullptr;
    };
    TreeBuilder builder(context, result->Holder());
    {
        FieldScope scope(context, "root");
        // Must come before ReadFields, because resolving a reference goes through Root().
        result->SetRoot(builder.Build(document["root"], nullptr));
    }
    builder.ReadFields();
    return result;
}

namespace {

// A component copied, its copy, and the type that fills the copy's fields once every part exists.
struct ClonedComponent {
    const Component* source;
    Component* target;
    const TypeInfo* type;
};

// Copies one object with its placement and active state, then its components, then its children.
// Component fields are left at what create() gives them; the pairs collected here let
// CloneHierarchy fill them.
SceneObject& CloneNode(const SceneObject& original, Scene& scene, Transform* parent, CloneContext& clones,
                       std::vector<ClonedComponent>& pairs) {
    SceneObject& copy = scene.NewObject(original.Name());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    // The topmost copy gets no parent even if the original had one, and it keeps the original's
    // local values.
    if (parent) to.SetParent(parent, false);
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copy.SetActive(original.ActiveSelf());
    clones.Map(&original, &copy);

    for (const auto& owned : original.Components()) {
        const Component& component = *owned;
        // Looks up the runtime type, so a derived component is recreated as itself and not as its
        // base.
        const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(component)));
        if (!type) {
            // A logic_error, not an AssetError: the cause is a component class absent from the
            // registry, not a faulty document.
            throw std::logic_error("cannot clone \"" + original.Name() + "\": its component of type " +
                                   typeid(component).name() + " is not registered");
        }
        std::unique_ptr<Object> created = type->create();
        auto* clone = static_cast<Component*>(created.release());
        clone->SetEnabled(component.Enabled());
        copy.AddComponent(std::unique_ptr<Component>(clone));
        // Objects and components are both mapped, so a field that refers to either can be led to
        // its counterpart in the copy.
        clones.Map(&component, clone);
        pairs.push_back({&component, clone, type});
    }
    for (const Transform* child : from.Children()) CloneNode(child->Owner(), scene, &to, clones, pairs);
    return copy;
}

}  // namespace

// If a component on the root refers to one on a child, the child's copy must exist before the
// field is copied, so fields wait until the whole tree has been cloned.
SceneObject& CloneHierarchy(const SceneObject& original, Scene& scene) {
    CloneContext clones;
    clones.Reserve(16);  // a template's parts and their components, mostly
    std::vector<ClonedComponent> pairs;
    pairs.reserve(8);
    SceneObject& root = CloneNode(original, scene, nullptr, clones, pairs);
    // The calls to Map all come before this point and the field copies after it; keep that order
    // when adding steps.
    clones.Seal();
    for (const ClonedComponent& cloned : pairs) cloned.type->copy(*cloned.source, *cloned.target, clones);
    return root;
}

}  // namespace platform
