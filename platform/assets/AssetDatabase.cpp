/*
 * Turns paths into parsed documents, and those into assets and scenes that are kept for reuse.
 * Load checks its cache, reads the JSON, builds a template or a data asset depending on the keys
 * it finds, enables a data asset and only then stores it. Scenes take another route: ReadScene
 * keeps just the parsed document and returns a function that fills a scene from it later. The
 * database owns what it loads, so pointers from Load end with Clear or the destructor.
 */
#include "assets/AssetDatabase.h"

#include "assets/DataAsset.h"
#include "assets/Documents.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace platform {

// The path is later joined to the root folder, where a leading '/' would replace the root and ".."
// would climb out of it.
void ValidateAssetPath(std::string_view path) {
    auto fail = [path](const char* why) { throw AssetError(std::string(path), "", why); };
    if (path.empty()) fail("an asset path cannot be empty");
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        fail("an asset path is relative and uses '/' between names");
    }
    std::size_t start = 0;
    // Uses <= so that a trailing slash is caught: for "A/" the second round starts at 2, the
    // path's length, finds an empty name and fails.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view name =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (name.empty() || name == "." || name == "..")
            fail("an asset path cannot have empty, '.' or '..' names");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
}

AssetDatabase::AssetDatabase(std::filesystem::path root) : _root(std::move(root)) {}

AssetDatabase::~AssetDatabase() {
    Clear();
}

std::filesystem::path AssetDatabase::FileOf(std::string_view path, std::string_view extension) const {
    ValidateAssetPath(path);
    // The extension is appended, not substituted, so a dot within the name survives: "Level.1"
    // becomes "Level.1.json".
    return _root / (std::string(path) + std::string(extension));
}

// With an empty root the answer is false for whatever path is given. Otherwise a malformed path
// throws AssetError, while a file system error just counts as not existing.
bool AssetDatabase::Exists(std::string_view path, std::string_view extension) const {
    if (_root.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(FileOf(path, extension), error);
}

std::optional<std::string> AssetDatabase::ReadText(std::string_view path, std::string_view extension) const {
    if (!Exists(path, extension)) return std::nullopt;
    // Binary mode keeps the bytes as stored, without newline conversion.
    std::ifstream in(FileOf(path, extension), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json AssetDatabase::ReadDocument(std::string_view path) const {
    std::string file = std::string(path) + ".json";
    std::optional<std::string> text = ReadText(path, ".json");
    if (!text) throw AssetError(file, "", "no such document in " + _root.string());
    try {
        return Json::parse(*text);
    } catch (const Json::exception& error) {
        // Also a number too large for a double ("1e400"), which the parser reports as out of range.
        throw AssetError(file, "", std::string("not valid JSON: ") + error.what());
    }
}

// Returns null only for a missing document; other failures throw. A repeated load returns the same
// object.
Object* AssetDatabase::Load(std::string_view path) {
    ValidateAssetPath(path);
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second.get();
    if (!Exists(path)) return nullptr;

    std::string key(path);
    std::string file = key + ".json";
    // An asset enters _loaded only once it is finished, so if A refers to B and B back to A, the
    // second load of A finds its key here instead of recursing without end.
    if (_loading.contains(key))
        throw AssetError(file, "", "the document refers to itself through its references");
    _loading.insert(key);
    // Removes the key on return and on a throw alike, so a failed load can be tried again.
    struct LoadingGuard {
        std::set<std::string, std::less<>>& loading;
        std::string key;
        ~LoadingGuard() { loading.erase(key); }
    } guard{_loading, key};

    Json document = ReadDocument(path);
    std::unique_ptr<Object> asset;
    // "root" is tested first: a document with both keys goes to BuildTemplate, which refuses
    // "type" as an unknown field.
    if (document.is_object() && document.contains("root")) {
        asset = BuildTemplate(document, key, file, *this);
    } else if (document.is_object() && document.contains("type")) {
        ReadContext context(file, this);
        if (!document["type"].is_string()) {
            FieldScope scope(context, "type");
            context.Fail("expected a type name");
        }
        std::string typeName = document["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (!type) {
            FieldScope scope(context, "type");
            context.Fail("unknown type \"" + typeName + "\"");
        }
        // Components belong to scene objects, and Documents.cpp creates them there.
        if (type->isComponent) {
            FieldScope scope(context, "type");
            context.Fail("\"" + typeName + "\" is a component, not a data asset");
        }
        asset = type->create();
        type->read(*asset, document, context, {"type"});
    } else {
        throw AssetError(file, "", R"(a document needs "type" (a data asset) or "root" (a template))");
    }
    auto* dataAsset = dynamic_cast<DataAsset*>(asset.get());
    if (dataAsset) {
        dataAsset->SetFile(file);
        // An asset that cannot be enabled is not kept: the next load reads it again and fails again.
        try {
            // The asset is not in _loaded yet and its key is still in _loading, so loading its own
            // path from this call throws.
            dataAsset->OnEnabled();
        } catch (const AssetError&) {
            // Passed on unchanged to keep the field it names; the handler below would reduce it to
            // a plain message.
            throw;
        } catch (const std::exception& error) {
            throw AssetError(file, "", error.what());
        }
    }
    Object* loaded = asset.get();
    _loaded.emplace(key, std::move(asset));
    return loaded;
}

Template* AssetDatabase::LoadTemplate(std::string_view path) {
    return Load<Template>(path);
}

// Fails the same way for a runtime without content and for one whose content is of another class.
AssetDatabase& AssetDatabase::Of(Runtime& runtime) {
    auto* database = dynamic_cast<AssetDatabase*>(runtime.Content());
    if (!database) throw std::logic_error("the runtime was made without an asset database");
    return *database;
}

void AssetDatabase::Clear() {
    // Disables the data assets before destroying any, so OnDisabled can still reach other assets.
    for (auto& [path, asset] : _loaded) {
        if (auto* dataAsset = dynamic_cast<DataAsset*>(asset.get())) dataAsset->OnDisabled();
    }
    _loaded.clear();
    _scenes.clear();
}

// ---- The runtime's scene content ----

std::vector<std::string> AssetDatabase::ReadBuildList() {
    std::vector<std::string> scenes;
    // No build list is a normal case and gives an empty list, but one entry that is not a string
    // fails the whole read.
    if (!Exists("Scenes/BuildList")) return scenes;
    Json document = ReadDocument("Scenes/BuildList");
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        throw AssetError("Scenes/BuildList.json", "scenes", "expected an array of scene paths");
    }
    for (const auto& path : document["scenes"]) {
        if (!path.is_string()) throw AssetError("Scenes/BuildList.json", "scenes", "expected scene paths");
        scenes.push_back(path.get<std::string>());
    }
    return scenes;
}

PreparedScene AssetDatabase::ReadScene(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = FileOf(path, ".json");
    // Time and size are taken before the file is read: a change during the read leaves an older
    // stamp behind, and the next call reads again.
    const auto changed = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    SceneDocument& kept = _scenes[path];
    // A failed query also leads to reading, so a missing file is reported by ReadDocument's error.
    if (error || !kept.document || kept.changed != changed || kept.size != size) {
        kept.document.reset();  // a document that fails to read is not kept
        kept.document = std::make_shared<const Json>(ReadDocument(path));
        kept.changed = changed;
        kept.size = size;
    }
    // The returned function shares ownership, so the document survives Clear or a newer version
    // replacing the kept one.
    std::shared_ptr<const Json> document = kept.document;
    std::string name =
        document->is_object() && document->contains("scene") && (*document)["scene"].is_string()
            ? (*document)["scene"].get<std::string>()
            : path;
    // Nothing is built until this function is called. It captures the database by pointer, so the
    // database must still exist then.
    return PreparedScene{std::move(name), [this, document, file = path + ".json"](Scene& scene) {
                             PopulateScene(scene, *document, file, *this);
                         }};
}

SceneObject& AssetDatabase::Clone(const SceneObject& original, Scene& scene) {
    return CloneHierarchy(original, scene);
}

}  // namespace platform
