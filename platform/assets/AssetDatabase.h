// The packaged resources folder: documents loaded by path (without extension), cached for the
// runtime's life. Data assets and templates are JSON documents. It is also the runtime's scene
// content: the build list, the scene documents it builds, and the cloning of object trees.
#pragma once

#include "assets/ReadContext.h"
#include "scene/Object.h"
#include "scene/SceneContent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Runtime;
class Template;

class AssetDatabase : public SceneContent {
public:
    // `root` empty: no packaged assets (objects can still be cloned).
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // A database for a runtime to be made with: `Runtime runtime{AssetDatabase::At(root)}`.
    static std::unique_ptr<AssetDatabase> At(std::filesystem::path root) {
        return std::make_unique<AssetDatabase>(std::move(root));
    }
    // The database `runtime` was made with; fails when it was made without one.
    static AssetDatabase& Of(Runtime& runtime);

    const std::filesystem::path& Root() const { return _root; }

    // The data asset or template at `path`, or null when there is no such document. A document
    // that is malformed, names an unknown type or an unknown field throws AssetError.
    Object* Load(std::string_view path);
    template <typename T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    Template* LoadTemplate(std::string_view path);

    // Parses the JSON document at `path` + ".json"; throws AssetError when missing or malformed.
    Json ReadDocument(std::string_view path) const;
    bool Exists(std::string_view path, std::string_view extension = ".json") const;
    // The file of a resource, after checking that the path stays inside the folder.
    std::filesystem::path FileOf(std::string_view path, std::string_view extension) const;
    // A text resource (for example "path" + ".txt"), or nothing when it does not exist.
    std::optional<std::string> ReadText(std::string_view path, std::string_view extension = ".txt") const;

    // Disables and drops every loaded asset.
    void Clear();

    // ---- The runtime's scene content ----
    // The scene paths of "Scenes/BuildList", or none when there is no such document.
    std::vector<std::string> ReadBuildList() override;
    // The scene document at `path` (named by its "scene", else by its path), built by PopulateScene.
    // A document is read once and kept for loading the scene again, as long as its file is unchanged
    // (the same size and time of its last change).
    PreparedScene ReadScene(const std::string& path) override;
    // Copies an object tree through the type registry (CloneHierarchy).
    SceneObject& Clone(const SceneObject& original, Scene& scene) override;

private:
    std::filesystem::path _root;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> _loaded;
    struct SceneDocument {
        std::shared_ptr<const Json> document;
        std::filesystem::file_time_type changed;
        std::uintmax_t size = 0;
    };
    std::map<std::string, SceneDocument, std::less<>> _scenes;  // documents read by ReadScene
    std::set<std::string, std::less<>> _loading;
};

// Throws AssetError unless `path` is a relative path of plain names ("Templates/Coin").
void ValidateAssetPath(std::string_view path);

}  // namespace platform
