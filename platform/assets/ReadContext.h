// What reading a document's fields needs: the file and field path for errors, the objects of the
// document for references inside it, and the asset database for references to other assets.
#pragma once

#include "assets/AssetError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class AssetDatabase;
class Object;
class SceneObject;

using Json = nlohmann::json;

class ReadContext {
public:
    ReadContext(std::string file, AssetDatabase* assets) : _file(std::move(file)), _assets(assets) {}

    const std::string& File() const { return _file; }
    AssetDatabase* Assets() const { return _assets; }

    // Resolves "Body/Ring" (relative to the document's root object, or a top-level name in a scene).
    std::function<SceneObject*(std::string_view)> resolveObject;

    // The field path, kept as a stack while reading nested values.
    void Push(std::string segment) { _path.push_back(std::move(segment)); }
    void Pop() { _path.pop_back(); }
    std::string FieldPath() const;

    [[noreturn]] void Fail(const std::string& message) const { throw AssetError(_file, FieldPath(), message); }

private:
    std::string _file;
    AssetDatabase* _assets;
    std::vector<std::string> _path;
};

// Pushes a field name for the duration of a scope.
class FieldScope {
public:
    FieldScope(ReadContext& context, std::string segment) : _context(context) { _context.Push(std::move(segment)); }
    ~FieldScope() { _context.Pop(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& _context;
};

// Maps the objects and components of an original hierarchy to those of its clone.
class CloneContext {
public:
    void Map(const Object* original, Object* clone) { _map[original] = clone; }
    // The clone of `original` when it is part of the cloned hierarchy; otherwise `original` itself.
    Object* Resolve(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? const_cast<Object*>(original) : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace platform
