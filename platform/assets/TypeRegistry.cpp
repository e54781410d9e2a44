/*
 * Keeps the registered types in two indexes: the name map owns each TypeInfo and the type map
 * points into it, so a reference handed out stays valid for as long as the registry lives.
 */
#include "assets/TypeRegistry.h"

#include <stdexcept>

namespace platform {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (_byName.contains(info.name)) {
        throw std::logic_error("two types are registered as " + info.name);
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // Taken before the move below, which leaves `owned` null; the TypeInfo itself stays where it
    // is on the heap.
    TypeInfo* pointer = owned.get();
    _byType[pointer->type] = pointer;
    _byName[pointer->name] = std::move(owned);
    return *pointer;
}

}  // namespace platform
