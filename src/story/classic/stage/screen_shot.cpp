/*
 * Renders characters off screen in two ways, both using hidden figures that instantiateCreator
 * keeps for reuse. Queued requests are handled one after another by RunCommands: createScreenShot
 * lays out a figure, takes its sprites and areas, and draws them itself into a cropped target. The
 * camera way skips the queue and photographs the activated figure at the size asked for. In both,
 * the result arrives through a callback in a later step, never inside the call that asked for it.
 */
#include "story/classic/stage/screen_shot.h"

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "story/classic/stage/create_character.h"
#include "story/classic/stage/rect_union.h"

namespace quillmere::classic {

using engine::Rect;
using engine::RenderTarget;
using engine::Task;
using engine::Vec2;

namespace {

// A budget for drawing: once a render exceeds it, the rest waits for the next frame.
constexpr int kPixelsPerFrame = 1'000'000;
/// Keeps the camera's hidden figures apart from those of the queue.
constexpr std::int64_t kCameraKeyFactor = 1000;

// Shares ownership of the sprite, so drawing can go on over several frames after the figure has
// released its own or been laid out anew.
struct PlacedPart {
    std::shared_ptr<engine::Sprite> sprite;
    Rect area;
};

std::vector<PlacedPart> PlacedParts(const CreateCharacter& creator) {
    std::vector<PlacedPart> parts;
    for (const auto& image : creator.GetActiveParts()) {
        const Rect area = creator.AreaOf(*image);
        if (image->GetSprite() && !area.IsEmpty()) parts.push_back({image->GetSprite(), area});
    }
    return parts;
}

Rect BoundsOf(const std::vector<PlacedPart>& parts) {
    // Starts from a real part, since a union with an empty rectangle at the origin would stretch
    // the bounds to the canvas corner.
    if (parts.empty()) return {};
    Rect bounds = parts.front().area;
    for (const PlacedPart& part : parts) bounds = Union(bounds, part.area);
    return bounds;
}

/// Draws what lies inside `frame`, and returns how many pixels that was. A transparent border
/// stays, so that sampling past the picture's edge gives nothing.
int DrawPart(RenderTarget& target, const PlacedPart& part, const Rect& frame) {
    // From canvas to frame coordinates, where the target's top left is 0.
    const Rect area =
        Rect::FromCorners(part.area.Min() - frame.Min(), part.area.Max() - frame.Min());
    const Rect drawn = area.Intersection(Rect::FromCorners(Vec2(1), frame.Size() - 1.0f));
    if (drawn.IsEmpty()) return 0;

    // Areas count y downwards, but v starts at the picture's bottom, so it is measured from the
    // lower edges. For an area from y -10 to 90, drawn from 1 to 79, v starts at (90 - 79) / 100 =
    // 0.11 and spans 0.78.
    const Rect uv{(drawn.x - area.x) / area.width, (area.Max().y - drawn.Max().y) / area.height,
                  drawn.width / area.width, drawn.height / area.height};
    target.Draw(*part.sprite->GetTexture(), drawn, uv);
    return engine::RoundToInt(drawn.width * drawn.height);
}

}  // namespace

QM_COMPONENT(ScreenShot);

void ScreenShot::Describe(engine::Schema<ScreenShot>& s) {
    QM_FIELD(mScreenShotCamera);
    QM_FIELD(mScreenShotCanvas);
    QM_FIELD(mScreenShotSize);
    QM_FIELD(mOriginCharacter);
}

// An origin set through the schema wins over one found among the children. It serves only as a
// template and stays inactive, and the camera is enabled only while it takes a picture.
void ScreenShot::OnCreate() {
    if (!mOriginCharacter) {
        mOriginCharacter = GetComponentInChildren<CreateCharacter>(engine::Inactive::Include);
    }
    if (mOriginCharacter) mOriginCharacter->SetActive(false);
    if (mScreenShotCamera) mScreenShotCamera->SetEnabled(false);
    if (mScreenShotCanvas) mScreenShotCanvas->SetEnabled(true);
}

void ScreenShot::GetCharacterScreenShot(int idx, std::string costumeInfo,
                                        const TexturePtr& usedScreenshot, Rect drawRect,
                                        Vec2 offsetPos, float scale, OnScreenShot callback) {
    Command command{.idx = idx,
                    .costumeInfo = std::move(costumeInfo),
                    .rect = drawRect,
                    .offsetPos = offsetPos,
                    .scale = std::max(scale, 1.0f),
                    .callback = std::move(callback)};
    // Three cases follow from this: unset asks for a new texture, a live pointer is reused, and an
    // expired one makes the render fail.
    if (usedScreenshot) command.usedScreenshot = usedScreenshot;
    mCommandQueue.push_back(std::move(command));
    // One loop serves the whole queue, so a request made while it runs is only appended.
    if (!mCombineRoutine) mCombineRoutine = StartAsync(RunCommands());
}

void ScreenShot::GetCharacterScreenShot(int idx, std::string costumeInfo,
                                        const TexturePtr& usedScreenshot, Vec2 offsetPos,
                                        float scale, OnScreenShot callback) {
    Debug::Log("ScreenShot : GetCharacterScreenShot");
    GetCharacterScreenShot(idx, std::move(costumeInfo), usedScreenshot,
                           Rect::FromCorners(Vec2(0), mScreenShotSize), offsetPos, scale,
                           std::move(callback));
}

Task<> ScreenShot::RunCommands() {
    while (!mCommandQueue.empty()) {
        co_await engine::EndOfFrame();
        const Command command = std::move(mCommandQueue.front());
        // Taken off before rendering, so requests that arrive meanwhile, even from the callback,
        // simply wait behind it.
        mCommandQueue.pop_front();

        std::optional<Picture> picture;
        // An exception fails this command alone. The callback runs outside the try, so if it
        // throws, it is not called a second time as a failure.
        try {
            picture = co_await createScreenShot(command);
        } catch (...) {
            engine::LogException(std::current_exception(), "ScreenShot");
        }
        engine::Contain([&] {
            if (picture) return command.callback(true, picture->texture, picture->rect);
            command.callback(false,
                             command.usedScreenshot ? command.usedScreenshot->lock() : nullptr, {});
        });
    }
}

Task<std::optional<ScreenShot::Picture>> ScreenShot::createScreenShot(Command command) {
    CreateCharacter& creator = instantiateCreator(command.idx);
    // The result needs no check: an unknown character has every part hidden, which leaves an empty
    // frame and ends at the size test. There is no wait between layout and release, so no other
    // request can rearrange the figure in between.
    creator.SetCharacter(command.idx, command.costumeInfo, command.offsetPos, command.scale);
    const std::vector<PlacedPart> parts = PlacedParts(creator);
    creator.ReleaseSprites();

    Rect frame = BoundsOf(parts).Intersection(command.rect);
    // Bounds from (100, -20) to (500, 1300), asked for on the whole 720 by 1080 canvas, become
    // (100, 0) to (500, 1080), a texture of 400 by 1080.
    frame = Rect::FromCorners(frame.Min(), glm::min(frame.Max(), mScreenShotSize));
    const int width = engine::RoundToInt(frame.width);
    const int height = engine::RoundToInt(frame.height);
    if (width <= 0 || height <= 0) co_return std::nullopt;

    const auto target = RenderTarget::Create(width, height);
    int drawnPixels = 0;
    for (const PlacedPart& part : parts) {
        drawnPixels += DrawPart(*target, part, frame);
        if (drawnPixels > kPixelsPerFrame) {
            // The excess carries over. With three parts of 600,000 pixels, the wait comes after
            // the second, and the third starts from 200,000.
            drawnPixels -= kPixelsPerFrame;
            co_await engine::EndOfFrame();
        }
    }

    // Locked only after the waits above, during which the owner may have let the texture go.
    const TexturePtr texture = command.usedScreenshot ? command.usedScreenshot->lock()
                                                      : engine::Texture::Create(width, height);
    if (!texture) co_return std::nullopt;
    texture->CopyFrom(*target);
    texture->SetName(std::to_string(command.idx));
    texture->SetWrapMode(engine::WrapMode::Clamp);
    co_return Picture{texture, frame};
}

void ScreenShot::GetCharacterScreenShotWithCamera(int idx, std::string costumeInfo, int width,
                                                  int height, float delay, Vec2 offsetPos,
                                                  float scale, OnThumbnail callback) {
    if (!callback) return;
    StartTask(createScreenShotWithCamera(
        {.idx = idx, .costumeInfo = std::move(costumeInfo), .offsetPos = offsetPos, .scale = scale},
        width, height, delay, std::move(callback)));
}

Task<> ScreenShot::createScreenShotWithCamera(Command command, int width, int height, float delay,
                                              OnThumbnail callback) {
    if (delay > 0) co_await engine::Seconds(delay);

    TexturePtr texture;
    // Layout, picture and release happen without a wait, as the figure is shared by later requests
    // for the same character. The texture stays null if the table lacks the character, and the
    // callback then reports failure.
    engine::Contain([&] {
        CreateCharacter& creator = instantiateCreator(command.idx * kCameraKeyFactor);
        if (creator.SetCharacter(command.idx, command.costumeInfo, command.offsetPos,
                                 command.scale)) {
            texture = Photograph(creator, width, height);
        }
        creator.ReleaseSprites();
    });
    co_await engine::EndOfFrame();
    callback(texture != nullptr, texture);
}

ScreenShot::TexturePtr ScreenShot::Photograph(CreateCharacter& creator, int width, int height) {
    const auto target = RenderTarget::Create(width, height);
    mScreenShotCamera->SetTarget(target);
    mScreenShotCamera->SetEnabled(true);
    creator.SetActive(true);
    mScreenShotCamera->Render();
    creator.SetActive(false);
    mScreenShotCamera->SetEnabled(false);
    // Detached before it is handed out, so that a later picture cannot draw over it.
    mScreenShotCamera->SetTarget(nullptr);
    return target;
}

CreateCharacter& ScreenShot::instantiateCreator(std::int64_t key) {
    // A new key starts with an empty reference, so the figure is cloned once and reused
    // afterwards. It gets the template's parent, which its layout is anchored in, and a material
    // of its own.
    engine::Ref<CreateCharacter>& creator = mCreators[key];
    if (!creator) {
        creator = engine::Clone(mOriginCharacter, mOriginCharacter->GetObject().Parent());
        creator->InstantiateMaterials();
    }
    return *creator;
}

}  // namespace quillmere::classic
