#pragma once

#include <type_traits>
#include <utility>

#include "engine/scene/world.h"

namespace quillmere::engine {

/// Assigns a value that shows in the picture. Writing the same value again costs no frame.
template <class T>
bool SetAndRedraw(T& field, std::type_identity_t<T> value) {
    if (field == value) return false;
    field = std::move(value);
    World::MarkChanged();
    return true;
}

}  // namespace quillmere::engine
