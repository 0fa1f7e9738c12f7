/*
 * Lets a texture be drawn on, by giving it a framebuffer and wrapping single operations in a
 * short-lived `Painter` on its own surface. The GL objects are made when `Framebuffer` first needs
 * them; `ReleaseDeviceObjects` resets their names to 0, so that a later call makes them again.
 * Painted changes are followed by `World::MarkChanged`.
 */
#include "engine/gfx/render_target.h"

#include <GLES3/gl3.h>

#include "engine/gfx/image_decoder.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/painter.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

RenderTarget::RenderTarget(int width, int height, std::string name)
    : Texture(width, height, Format::Rgba, std::move(name)) {}

RenderTarget::~RenderTarget() {
    // Named with its class because virtual calls no longer reach further down from a destructor;
    // it passes on to the base class itself.
    RenderTarget::ReleaseDeviceObjects();
}

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string name) {
    return std::shared_ptr<RenderTarget>(new RenderTarget(width, height, std::move(name)));
}

void RenderTarget::Clear(Color color) {
    const bool transparent = color.a <= 0;
    if (transparent && !IsOnDevice()) {
        Reinitialize(Width(), Height());
        return;
    }
    Painter(Surface::Of(*this)).Clear(color);
    World::MarkChanged();
}

void RenderTarget::Blit(Texture* source, const Material* material) {
    const DecodeAtOnce atOnce;
    Painter(Surface::Of(*this)).Replace(source, material);
    World::MarkChanged();
}

void RenderTarget::Draw(Texture& texture, Rect area, Rect uv, Color tint,
                        const Material* material) {
    Mesh quad;
    // Turns a distance from the top into one from the bottom: in a picture 100 high, y = 10 with
    // height 20 becomes 70.
    area.y = Size().y - area.y - area.height;
    quad.AddQuad(area, uv, {255, 255, 255, 255});

    const DecodeAtOnce atOnce;
    Painter painter(Surface::Of(*this));
    painter.Draw({.mesh = &quad, .texture = &texture, .material = material, .tint = tint});
    painter.Flush();
    World::MarkChanged();
}

unsigned RenderTarget::Framebuffer(bool withStencil) {
    // Asked for by whatever draws on it.
    Restamp();
    const GLuint texture = Upload();
    // The texture is attached only once, so the framebuffer must not outlive it: both are released
    // together. Making it leaves it bound, while a later call may bind nothing.
    if (mFramebuffer == 0) {
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    if (withStencil && mStencil == 0) {
        glGenRenderbuffers(1, &mStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, mStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
        // The framebuffer may date from an earlier call without a stencil, so it is bound again
        // before the attachment. The stencil then stays, even for calls that do not ask for it.
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  mStencil);
    }
    return mFramebuffer;
}

void RenderTarget::ReleaseDeviceObjects() {
    if (IsOnDevice()) {
        // Deleting the name 0 does nothing, so a target that never had a stencil needs no check.
        glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteRenderbuffers(1, &mStencil);
    }
    mFramebuffer = 0;
    mStencil = 0;
    Texture::ReleaseDeviceObjects();
}

}  // namespace quillmere::engine
