/*
 * Supplies a shared one-pixel texture, made on first use, and fresh textures sized after another
 * one with the filter and wrap modes asked for.
 */
#include "core/util/texture_ex.h"

#include "engine/gfx/render_target.h"
#include "engine/scene/world.h"

namespace quillmere::core::TextureEx {

using namespace engine;

const std::shared_ptr<Texture>& clearTexture() {
    static WorldLocal<std::shared_ptr<Texture>> sClearTexture;
    if (!*sClearTexture) sClearTexture = Texture::Create(1, 1);
    return *sClearTexture;
}

std::shared_ptr<Texture> ToTexture2D(Texture& texture, FilterMode filterMode, WrapMode wrapMode) {
    auto copy = Texture::Create(texture.Width(), texture.Height());
    // The new texture takes its size from any source, but pixels only from a render target.
    if (dynamic_cast<RenderTarget*>(&texture)) copy->CopyFrom(texture);
    copy->SetFilterMode(filterMode);
    copy->SetWrapMode(wrapMode);
    return copy;
}

}  // namespace quillmere::core::TextureEx
