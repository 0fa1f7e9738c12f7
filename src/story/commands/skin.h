#pragma once

#include <string_view>

#include "engine/scene/fwd.h"

namespace quillmere::engine {
class Image;
}

namespace quillmere::commands {

/// Gives an image, if there is one, the sprite of that name. A title restyles the story screen by
/// bringing its own; the usual one is in the common bundle or built in.
void Skin(const engine::Ref<engine::Image>& image, std::string_view sprite);

}  // namespace quillmere::commands
