#pragma once

#include <memory>

#include "engine/gfx/texture.h"

namespace quillmere::core::TextureEx {

/// One transparent pixel, shared.
const std::shared_ptr<engine::Texture>& clearTexture();

/// A new texture of the same size. It holds the picture only when `texture` is a render target.
std::shared_ptr<engine::Texture> ToTexture2D(engine::Texture& texture,
                                             engine::FilterMode filterMode,
                                             engine::WrapMode wrapMode);

}  // namespace quillmere::core::TextureEx
