/*
 * Declares scene types ahead, so headers can name them without their definitions.
 */
#pragma once

#include "engine/base/ref.h"

namespace quillmere::engine {

class AssetSource;
class Component;
class Object;
class Transform;
class World;
struct ComponentType;
template <class T>
class Schema;

}  // namespace quillmere::engine
