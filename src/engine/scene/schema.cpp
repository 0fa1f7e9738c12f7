/*
 * Keeps one table of component classes for the whole program, searched by name or by C++ type.
 * RegisterComponent stores just the name and a function that describes the class. The first Find
 * for a class runs that function to fill in its fields and methods, and later calls return the
 * same record.
 */
#include "engine/scene/schema.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace quillmere::engine {
namespace {

/// A class is described on first use: describing reads other statics, which may not exist yet
/// while the program starts.
struct Registration {
    ComponentType type;
    void (*describe)(ComponentType&);

    const ComponentType* Described() {
        // The pointer is cleared before the call, so a lookup made while describing gets the
        // partly filled type instead of describing it a second time.
        if (describe) std::exchange(describe, nullptr)(type);
        return &type;
    }
};

struct Registry {
    // Map nodes keep their address as others are added, so byType and the pointers that Find hands
    // out may point into them.
    std::map<std::string, Registration, std::less<>> byName;
    std::unordered_map<std::type_index, Registration*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool ComponentType::Is(std::string_view kind) const {
    return std::ranges::find(kinds, kind) != kinds.end();
}

const Field* ComponentType::FindField(std::string_view fieldName) const {
    return engine::FindField(fields, fieldName);
}

const Method* ComponentType::FindMethod(std::string_view methodName) const {
    // Searched from the back, so the method declared last wins. A class that takes over its base
    // first and then declares the same name again gets its own version.
    for (auto method = methods.rbegin(); method != methods.rend(); ++method) {
        if (method->name == methodName) return &*method;
    }
    return nullptr;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto entry = TheRegistry().byName.find(name);
    return entry == TheRegistry().byName.end() ? nullptr : entry->second.Described();
}

const ComponentType* ComponentType::Find(const std::type_info& type) {
    const auto entry = TheRegistry().byType.find(type);
    return entry == TheRegistry().byType.end() ? nullptr : entry->second->Described();
}

namespace detail {

bool RegisterComponent(std::string_view name, const std::type_info& type,
                       void (*describe)(ComponentType&)) {
    const std::string key(name);
    const auto [entry, added] = TheRegistry().byName.try_emplace(
        key, Registration{{.name = key, .kinds = {key}}, describe});
    if (!added) {
        std::fprintf(stderr, "Two components are called %s; use QM_COMPONENT_NAMED\n", key.c_str());
        std::abort();
    }
    TheRegistry().byType[type] = &entry->second;
    return true;
}

Object& ArgumentObject(const Argument& argument) {
    const auto* object = std::get_if<Ref<Object>>(&argument);
    if (!object) ThrowWrongArgument();
    return **object;
}

void ThrowWrongArgument() {
    throw std::runtime_error("the method takes another kind of value");
}

}  // namespace detail
}  // namespace quillmere::engine
