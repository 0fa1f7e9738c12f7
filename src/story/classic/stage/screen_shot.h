#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.h"

namespace quillmere::engine {
class Camera;
class Canvas;
class Texture;
}  // namespace quillmere::engine

namespace quillmere::classic {

class CreateCharacter;

/// The compositor: it renders a sprite-part character's look into one texture, off screen.
/// Rectangles are in pixels of its canvas, from the top left.
class ScreenShot final : public core::Singleton<ScreenShot> {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    /// Gets where the figure lies in the canvas. On failure: the texture given, and no rectangle.
    using OnScreenShot = std::function<void(bool ok, TexturePtr texture, engine::Rect rect)>;
    using OnThumbnail = std::function<void(bool ok, TexturePtr texture)>;

    static void Describe(engine::Schema<ScreenShot>& s);

    /// Queues a render, at a scale of at least 1, and calls back later, exactly once.
    /// `usedScreenshot` is reused when given; the caller keeps it alive until then.
    void GetCharacterScreenShot(int idx, std::string costumeInfo, const TexturePtr& usedScreenshot,
                                engine::Rect drawRect, engine::Vec2 offsetPos, float scale,
                                OnScreenShot callback);
    /// The same on the whole canvas.
    void GetCharacterScreenShot(int idx, std::string costumeInfo, const TexturePtr& usedScreenshot,
                                engine::Vec2 offsetPos, float scale, OnScreenShot callback);
    /// A picture of the whole canvas, fitted into the given size. It does not queue.
    void GetCharacterScreenShotWithCamera(int idx, std::string costumeInfo, int width, int height,
                                          float delay, engine::Vec2 offsetPos, float scale,
                                          OnThumbnail callback);

    engine::Vec2 mScreenShotSize{720, 1080};

private:
    struct Command {
        int idx = 0;
        std::string costumeInfo;
        /// Expired when its owner has gone meanwhile.
        std::optional<std::weak_ptr<engine::Texture>> usedScreenshot;
        engine::Rect rect;
        engine::Vec2 offsetPos{0};
        float scale = 1;
        OnScreenShot callback;
    };
    struct Picture {
        TexturePtr texture;
        engine::Rect rect;
    };

    void OnCreate() override;
    engine::Task<> RunCommands();
    engine::Task<std::optional<Picture>> createScreenShot(Command command);
    engine::Task<> createScreenShotWithCamera(Command command, int width, int height, float delay,
                                              OnThumbnail callback);
    TexturePtr Photograph(CreateCharacter& creator, int width, int height);
    CreateCharacter& instantiateCreator(std::int64_t key);

    engine::Ref<engine::Camera> mScreenShotCamera;
    engine::Ref<engine::Canvas> mScreenShotCanvas;
    engine::Ref<CreateCharacter> mOriginCharacter;
    std::map<std::int64_t, engine::Ref<CreateCharacter>> mCreators;
    std::deque<Command> mCommandQueue;
    engine::TaskHandle mCombineRoutine;
};

}  // namespace quillmere::classic
