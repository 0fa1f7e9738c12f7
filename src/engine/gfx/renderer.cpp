#include "engine/gfx/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/device.h"
#include "engine/gfx/draw_order.h"
#include "engine/gfx/drawable.h"
#include "engine/gfx/gl_context.h"
#include "engine/gfx/image_decoder.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/view_pass.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

/// The clock starts over now and then, before a float grows too coarse for smooth motion.
float ShaderTime() {
    return static_cast<float>(std::fmod(GetTime().now, 3600));
}

void ShowBetweenBars(const Surface& picture, const Surface& window) {
    Painter(window).Clear(Color::Black());
    picture.CopyTo(window, {(window.width - picture.width) / 2, 0});
}

template <class T>
std::vector<T*> Living(const std::vector<Ref<T>>& handles) {
    std::vector<T*> living;
    for (const Ref<T>& handle : handles) {
        if (handle) living.push_back(handle.Get());
    }
    return living;
}

template <class T>
void Forget(std::vector<Ref<T>>& handles, const T& gone) {
    std::erase_if(handles, [&](const Ref<T>& handle) { return !handle || handle.Get() == &gone; });
    World::MarkChanged();
}

}  // namespace

Renderer& Renderer::Current() {
    return World::Current().Get<Renderer>();
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Add(Camera& camera) {
    mCameras.emplace_back(&camera);
    World::MarkChanged();
}

void Renderer::Remove(Camera& camera) {
    Forget(mCameras, camera);
}

void Renderer::Add(Drawable& drawable) {
    mDrawables.emplace_back(&drawable);
    World::MarkChanged();
}

void Renderer::Remove(Drawable& drawable) {
    Forget(mDrawables, drawable);
}

std::vector<Camera*> Renderer::Cameras() const {
    std::vector<Camera*> cameras;
    for (Camera* camera : Living(mCameras)) {
        const auto place = std::ranges::upper_bound(cameras, camera->Depth(), {}, &Camera::Depth);
        cameras.insert(place, camera);
    }
    return cameras;
}

std::vector<Drawable*> Renderer::SortedDrawables() const {
    std::vector<Drawable*> drawables = Living(mDrawables);
    SortBackToFront(drawables);
    return drawables;
}

bool Renderer::NeedsFrame() const {
    return mShowsAnimatedShader || mDrawnChanges != World::ChangeCount();
}

bool Renderer::DrawFrame() {
    if (!NeedsFrame()) return false;
    const auto window = GlContext::WindowSize();
    if (window == glm::ivec2(Screen::Size())) {
        DrawScreen(Surface::Window(window->x, window->y));
    } else {
        const Surface picture = Surface::Of(ScreenPicture());
        DrawScreen(picture);
        if (window) ShowBetweenBars(picture, Surface::Window(window->x, window->y));
    }
    // Counted afterwards: meshes rebuilt for this very frame are no reason for another.
    mDrawnChanges = World::ChangeCount();
    ++mFramesDrawn;
    return true;
}

Bitmap Renderer::ReadScreen() {
    const DecodeAtOnce atOnce;
    onBeforeRender.Invoke();
    RenderTarget& picture = ScreenPicture();
    DrawScreen(Surface::Of(picture));
    return picture.Read();
}

void Renderer::Render(Camera& camera) {
    if (!camera.Target()) return;
    const DecodeAtOnce atOnce;
    onBeforeRender.Invoke();
    DrawToTarget(camera, SortedDrawables());
    World::MarkChanged();
}

RenderTarget& Renderer::ScreenPicture() {
    if (!mScreenPicture || mScreenPicture->Size() != Screen::Size()) {
        mScreenPicture = RenderTarget::Create(Screen::Width(), Screen::Height(), "screen");
    }
    return *mScreenPicture;
}

void Renderer::DrawScreen(const Surface& surface) {
    Device::Current().Budget().BeginFrame();
    mStats = {};
    mShowsAnimatedShader = false;
    const std::vector<Drawable*> drawables = SortedDrawables();
    std::vector<Camera*> cameras = Cameras();
    for (const Camera* camera : cameras) {
        if (camera->Target()) DrawToTarget(*camera, drawables);
    }
    std::erase_if(cameras, [](const Camera* camera) { return camera->Target() != nullptr; });

    // Gathered from the front, so that a view which is wholly covered is not even visited.
    mPasses.resize(cameras.size() + 1);
    std::size_t first = cameras.size();
    mPasses[first].GatherOverlays(surface.Area(), drawables);
    while (first > 0 && !mPasses[first].Hides(surface.Area())) {
        --first;
        mPasses[first].Gather(*cameras[first], drawables);
    }
    // Only now, when every view has marked what it draws, are pictures decoded to tell whether
    // they hide what is behind them.
    Device::Current().Budget().EndGathering();
    for (std::size_t i = mPasses.size(); i-- > first;) {
        mPasses[i].SettleCover();
        if (mPasses[i].Hides(surface.Area())) {
            first = i;
            break;
        }
    }

    Painter painter(surface, ShaderTime());
    if (!mPasses[first].Hides(surface.Area())) painter.Clear(Color::Black());
    for (std::size_t i = first; i < mPasses.size(); ++i) mPasses[i].Paint(painter);
    Finish(painter);
}

void Renderer::DrawToTarget(const Camera& camera, const std::vector<Drawable*>& drawables) {
    ViewPass pass;
    pass.Gather(camera, drawables);
    pass.SettleCover();
    Painter painter(Surface::Of(*camera.Target()), ShaderTime());
    pass.Paint(painter);
    Finish(painter);
}

void Renderer::Finish(Painter& painter) {
    painter.Flush();
    mStats.drawCalls += painter.Stats().drawCalls;
    mStats.meshes += painter.Stats().meshes;
    mStats.vertices += painter.Stats().vertices;
    mShowsAnimatedShader |= painter.DrewAnimatedShader();
}

}  // namespace quillmere::engine
