/*
 * Holds the parts of the singleton templates that need the type only for its name: finding or
 * making the host object, reporting a wrong instance count and removing a duplicate.
 */
#include "core/singleton.h"

#include <fmt/format.h>

namespace quillmere::core::detail {

using namespace engine;

Object& FindOrCreateObject(const std::string& name) {
    const Ref<Object> found = FindObject(name);
    return found ? *found : *Object::Create(name);
}

void ReportInstanceCount(std::size_t count, const std::type_info& type) {
    if (count == 0) LogError(FullTypeName(type) + "(Component) instance not found.");
    if (count > 1) {
        LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
    }
}

void DestroyDuplicate(Object& object, const std::type_info& type) {
    // Logged first, because the name and id are read from the object about to go.
    LogWarning(
        fmt::format("{}({}) Destroyed by {}", object.Name(), object.Id(), FullTypeName(type)));
    object.DestroyImmediate();
}

}  // namespace quillmere::core::detail
