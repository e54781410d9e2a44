// What reading a document's fields needs: the file and field path for errors, the objects of the
// document for references inside it, and the asset database for references to other assets.
#pragma once

#include "assets/AssetError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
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

// Maps the objects and components of an original hierarchy to those of its clone. Each original is
// mapped once, all of them before the first lookup: then Seal() sorts the pairs for the lookups.
class CloneContext {
public:
    void Reserve(std::size_t count) { _pairs.reserve(count); }
    void Map(const Object* original, Object* clone) {
        _pairs.push_back({original, clone});
        _sealed = false;
    }
    void Seal() {
        std::sort(_pairs.begin(), _pairs.end(),
                  [](const Pair& a, const Pair& b) { return std::less<>()(a.original, b.original); });
        _sealed = true;
    }
    // The clone of `original` when it is part of the cloned hierarchy; otherwise `original` itself.
    Object* Resolve(const Object* original) const {
        if (_sealed) {
            auto it = std::lower_bound(
                _pairs.begin(), _pairs.end(), original,
                [](const Pair& pair, const Object* key) { return std::less<>()(pair.original, key); });
            if (it != _pairs.end() && it->original == original) return it->clone;
        } else {
            for (const Pair& pair : _pairs) {
                if (pair.original == original) return pair.clone;
            }
        }
        return const_cast<Object*>(original);
    }

private:
    struct Pair {
        const Object* original;
        Object* clone;
    };
    std::vector<Pair> _pairs;
    bool _sealed = false;
};

}  // namespace platform
