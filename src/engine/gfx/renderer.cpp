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

/// Stands for the black that a screen without a background starts from.
constexpr std::uint64_t kBlackSignature = 0x626c61636b;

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

void Renderer::Invalidate() {
    mDrawnChanges.reset();
    mLastFrame.reset();
    mUnderlays.clear();
    mPresentedSize.reset();
}

bool Renderer::DrawFrame() {
    if (!NeedsFrame()) return false;
    const auto window = GlContext::WindowSize();
    const Surface kept = KeptFrame();
    const Damage drawn = DrawScreen(kept);
    // Counted afterwards: meshes rebuilt for this very frame are no reason for another.
    mDrawnChanges = World::ChangeCount();
    mPresented.clear();
    if (mKeptOnWindow) {
        mPresented = mUnpresented.Areas();
        mUnpresented = {};
    } else if (window) {
        Present(kept, *window);
    }
    // A camera that draws into a picture of its own draws in every frame.
    const bool drewTargets = std::ranges::any_of(
        Cameras(), [](const Camera* camera) { return camera->Target() != nullptr; });
    if (drawn.IsEmpty() && mPresented.empty() && !drewTargets) return false;
    ++mFramesDrawn;
    return true;
}

Surface Renderer::KeptFrame() {
    const auto window = GlContext::WindowSize();
    const bool onWindow =
        window && *window == glm::ivec2(Screen::Size()) && GlContext::WindowKeepsPixels();
    if (onWindow != mKeptOnWindow) {
        mKeptOnWindow = onWindow;
        mLastFrame.reset();
        mPresentedSize.reset();
    }
    return onWindow ? Surface::Window(window->x, window->y) : Surface::Of(ScreenPicture());
}

void Renderer::Present(const Surface& picture, glm::ivec2 window) {
    const Surface screen = Surface::Window(window.x, window.y);
    const glm::ivec2 corner((window.x - picture.width) / 2, 0);
    // A window that does not keep its last frame gets all of this one.
    if (!GlContext::WindowKeepsPixels() || mPresentedSize != window) {
        if (window != glm::ivec2(picture.width, picture.height))
            Painter(screen).Clear(Color::Black());
        picture.CopyTo(screen, corner);
        mPresented = {screen.Area()};
        mPresentedSize = window;
    } else {
        for (const Rect& area : mUnpresented.Areas()) {
            picture.CopyArea(screen, area, corner);
            mPresented.push_back(
                {area.x + static_cast<float>(corner.x), area.y, area.width, area.height});
        }
    }
    mUnpresented = {};
}

Bitmap Renderer::ReadScreen() {
    const DecodeAtOnce atOnce;
    onBeforeRender.Invoke();
    RenderTarget& picture = ScreenPicture();
    const Surface kept = KeptFrame();
    DrawScreen(kept);
    if (mKeptOnWindow) kept.CopyTo(Surface::Of(picture), {0, 0});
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

Damage Renderer::DrawScreen(const Surface& surface) {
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

    // Only what differs from the last frame is drawn again.
    std::vector<Look> frame;
    const bool clearsBlack = !mPasses[first].Hides(surface.Area());
    if (clearsBlack) frame.push_back({.area = surface.Area(), .signature = kBlackSignature});
    const Vec2 size(surface.width, surface.height);
    for (std::size_t i = first; i < mPasses.size(); ++i) mPasses[i].Survey(frame, size);
    Damage damage;
    if (std::exchange(mLastFrameSize, size) != size) mLastFrame.reset();
    std::size_t unchanged = 0;
    if (mLastFrame) {
        damage = Compare(*mLastFrame, frame);
        damage.Clip(surface.Area());
        unchanged = CommonStart(*mLastFrame, frame);
    } else {
        damage.Add(surface.Area());
    }
    std::erase_if(mUnderlays, [&](const Underlay& underlay) { return underlay.upTo > unchanged; });
    for (Underlay& underlay : mUnderlays) underlay.isUsed = false;
    mShowsAnimatedShader |= std::ranges::any_of(frame, &Look::animated);
    mDrawnWhole.clear();
    for (const Rect& area : damage.Areas()) {
        // Another area's kept picture may have been drawn, and all that lies on it, over this one.
        if (std::ranges::any_of(mDrawnWhole, [&](const Rect& done) { return Holds(done, area); }))
            continue;
        DrawArea(surface, area, {first, clearsBlack, unchanged}, frame);
    }
    std::erase_if(mUnderlays, [](const Underlay& underlay) { return !underlay.isUsed; });
    for (const Rect& area : damage.Areas()) mUnpresented.Add(area);
    mLastFrame = std::move(frame);
    mLastDamage = damage.Areas();
    return damage;
}

void Renderer::Paint(Painter& painter, Rect area, const FrameStart& start, std::size_t from,
                     std::size_t to) const {
    if (start.clearsBlack && from == 0) painter.Clear(Color::Black());
    for (std::size_t i = start.firstPass; i < mPasses.size(); ++i) {
        mPasses[i].Paint(painter, area, from, to);
    }
}

Rect Renderer::AreaToKeep(Rect area, const std::vector<Look>& frame, std::size_t from) const {
    // Values that show on parts which follow them, as a glint, change from frame to frame on
    // areas that wander within the step's own: what lies under all of it is kept at once.
    Rect kept = area;
    for (std::size_t i = from; i < frame.size(); ++i) {
        const Look& look = frame[i];
        if (std::ranges::none_of(look.parts, [&](const Rect& part) { return part.Overlaps(area); }))
            continue;
        kept = Rect::FromCorners(glm::min(kept.Min(), look.area.Min()),
                                 glm::max(kept.Max(), look.area.Max()));
    }
    // Whole pixels, as the kept picture is put back pixel for pixel.
    kept = Rect::FromCorners(glm::floor(kept.Min()), glm::ceil(kept.Max()));
    return kept == area || AreaToDraw(kept, frame) != kept ? area : kept;
}

std::optional<Rect> Renderer::DrawOnUnderlay(const Surface& surface, Rect area,
                                             const FrameStart& start,
                                             const std::vector<Look>& frame) {
    // Only up to a step that no mask is open around, since the stencil is not kept.
    std::size_t upTo = std::min(start.unchanged, frame.size());
    while (upTo > 0 && upTo < frame.size() && frame[upTo].masked) --upTo;
    const Rect toKeep = AreaToKeep(area, frame, upTo);
    const bool changedBefore =
        toKeep == area ? std::ranges::find(mLastDamage, area) != mLastDamage.end()
                       : std::ranges::any_of(mLastDamage,
                                             [&](const Rect& last) { return last.Overlaps(area); });
    // The deepest of the kept pictures that hold it.
    auto kept = mUnderlays.end();
    for (auto underlay = mUnderlays.begin(); underlay != mUnderlays.end(); ++underlay) {
        if (Holds(underlay->area, area) &&
            (kept == mUnderlays.end() || underlay->upTo > kept->upTo))
            kept = underlay;
    }
    // A kept picture that stops short of what now stays alike is kept again, deeper, once the
    // same area changes again: a blink under a shine, say, has ended. One that holds more is left
    // as it is, for the areas that it was kept for, unless this area wanders.
    const bool isShallow = kept != mUnderlays.end() && kept->upTo < upTo && changedBefore &&
                           (kept->area == area || kept->area == toKeep || toKeep != area);
    if (kept != mUnderlays.end() && !isShallow) {
        kept->isUsed = true;
        // A copy has the rasteriser finish all it was given, and then copies on this thread: for
        // a small area the wait costs more than drawing the picture back, for a large one less.
        // The window's pixels have no alpha, unlike the kept picture's, so a copy onto it is a
        // draw of the driver's own, which costs more than drawing the picture back at any size.
        constexpr double kMostPixelsPut = 1 << 17;
        const bool drawsBack =
            mKeptOnWindow || static_cast<double>(area.width) * area.height <= kMostPixelsPut;
        const Vec2 corner = kept->area.Min();
        if (!drawsBack) {
            Surface::Of(*kept->picture)
                .CopyArea(surface, {area.x - corner.x, area.y - corner.y, area.width, area.height},
                          glm::ivec2(corner));
        }
        Painter painter(surface, ShaderTime(), area);
        if (drawsBack) painter.Put(*kept->picture, corner, area);
        Paint(painter, area, start, kept->upTo, SIZE_MAX);
        Finish(painter);
        return area;
    }
    // Worth keeping only for an area that changes frame after frame.
    constexpr std::size_t kFewestSteps = 2;
    if (!changedBefore || upTo < kFewestSteps) return std::nullopt;
    const bool isRenewed = isShallow && (kept->area == area || kept->area == toKeep);
    const Rect drawn = isRenewed ? kept->area : toKeep;
    Painter painter(surface, ShaderTime(), drawn);
    Paint(painter, drawn, start, 0, upTo);
    painter.Flush();
    auto underlay = kept;
    if (!isRenewed) {
        underlay = mUnderlays.insert(
            mUnderlays.end(),
            Underlay{RenderTarget::Create(static_cast<int>(drawn.width),
                                          static_cast<int>(drawn.height), "underlay")});
        // It is only ever put back pixel for pixel.
        underlay->picture->SetFilterMode(FilterMode::Point);
    }
    surface.CopyArea(Surface::Of(*underlay->picture), drawn, -glm::ivec2(drawn.Min()));
    underlay->area = drawn;
    underlay->upTo = upTo;
    underlay->isUsed = true;
    Paint(painter, drawn, start, upTo, SIZE_MAX);
    Finish(painter);
    return drawn;
}

void Renderer::DrawArea(const Surface& surface, Rect area, const FrameStart& start,
                        const std::vector<Look>& frame) {
    // A filter over the area reads beyond it, where the picture holds the last frame's finished
    // pixels rather than what lay behind the filter. So more is drawn, and then put back as it was.
    const Rect drawn = AreaToDraw(area, frame).Intersection(surface.Area());
    if (drawn == area) {
        if (const auto done = DrawOnUnderlay(surface, area, start, frame)) {
            mDrawnWhole.push_back(*done);
            return;
        }
    }
    // Only for the frame, so that it holds no room while no filter is drawn again.
    std::shared_ptr<RenderTarget> kept;
    const glm::ivec2 corner(drawn.Min());
    if (drawn != area) {
        kept = RenderTarget::Create(static_cast<int>(drawn.width), static_cast<int>(drawn.height),
                                    "kept");
        surface.CopyArea(Surface::Of(*kept), drawn, -corner);
    }
    Painter painter(surface, ShaderTime(), drawn);
    Paint(painter, drawn, start, 0, SIZE_MAX);
    Finish(painter);
    if (!kept) return;
    const Vec2 low = drawn.Min(), high = drawn.Max();
    const Vec2 inLow = area.Min(), inHigh = area.Max();
    for (const Rect& strip :
         {Rect::FromCorners(low, {high.x, inLow.y}), Rect::FromCorners({low.x, inHigh.y}, high),
          Rect::FromCorners({low.x, inLow.y}, {inLow.x, inHigh.y}),
          Rect::FromCorners({inHigh.x, inLow.y}, {high.x, inHigh.y})}) {
        Surface::Of(*kept).CopyArea(
            surface, {strip.x - drawn.x, strip.y - drawn.y, strip.width, strip.height}, corner);
    }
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
