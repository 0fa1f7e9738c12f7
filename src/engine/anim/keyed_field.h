#pragma once

#include <functional>

#include "engine/anim/keys.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {

/// The thing on an object that a track writes. Its functions are valid while `owner` is.
struct KeyedField {
    /// Looks the field up and reads `keys` as its type. Throws `std::runtime_error` when the
    /// object has no such field, or a key is not a value of it.
    static KeyedField Find(Object& object, std::string_view name, Keys& keys,
                           Ref<AssetSource> source);

    Ref<Tracked> owner;
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    /// In place of the two above, for a value that can only jump.
    std::function<void(const std::string&)> setText;
};

/// The component that is a `kind`, by its name in templates; none when the object has no such.
Component* FindComponentOfKind(const Object& object, std::string_view kind);

}  // namespace quillmere::engine
