#pragma once

#include <memory>

#include "engine/gfx/texture.h"

namespace quillmere::engine {

class Material;

/// A texture that can be drawn to, at any point of a frame: by a camera, or with the operations
/// below, which take effect at once. It starts transparent and is released with its last holder.
/// `Read` and `Texture::CopyFrom` take the picture back.
class RenderTarget final : public Texture {
public:
    static std::shared_ptr<RenderTarget> Create(int width, int height, std::string name = {});
    ~RenderTarget() override;

    void Clear(Color color = {0, 0, 0, 0});

    /// Replaces the whole picture with `source` (may be none) seen through `material` (may be
    /// none, for a plain copy).
    void Blit(Texture* source, const Material* material = nullptr);

    /// Blends the part `uv` of `texture` over `area`, which is in pixels from the TOP-left corner.
    /// A negative width mirrors.
    void Draw(Texture& texture, Rect area, Rect uv = {0, 0, 1, 1}, Color tint = {1, 1, 1, 1},
              const Material* material = nullptr);

    /// For the renderer: the GL framebuffer, with a stencil buffer from the first call that asks.
    unsigned Framebuffer(bool withStencil);

private:
    RenderTarget(int width, int height, std::string name);
    void ReleaseDeviceObjects() override;

    unsigned mFramebuffer = 0;
    unsigned mStencil = 0;
};

}  // namespace quillmere::engine
