/*
 * Changes an image's sprite by name; a null image is passed over silently, while an unknown name
 * logs a warning and keeps the old sprite.
 */
#include "story/commands/skin.h"

#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"

namespace quillmere::commands {

using namespace engine;

void Skin(const Ref<Image>& image, std::string_view sprite) {
    if (!image) return;
    auto found = Assets::Find<Sprite>(sprite);
    if (!found) return LogWarning("the story screen has no sprite " + std::string(sprite));
    image->SetSprite(std::move(found));
}

}  // namespace quillmere::commands
