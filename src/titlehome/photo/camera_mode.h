#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quillmere::classic {
class Background;
}
namespace quillmere::engine {
class Camera;
class Canvas;
class Image;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::ui {
class InputProcedure;
}

namespace quillmere::titlehome {

/// The picture's file name: the title's name without blanks, separators, ".." or control
/// characters, a hyphen, the time as "yyyyMMddHHmmss" and ".png".
std::string PhotoFileName(std::string_view titleName, std::string_view time);

/// Photo mode of the home: the stage framed by dragging and pinching, and a picture of it saved
/// to the device's gallery.
class CameraMode final : public engine::Component {
public:
    static constexpr float kMinScale = 1;
    static constexpr float kMaxScale = 1.5f;

    static void Describe(engine::Schema<CameraMode>& s);

    std::shared_ptr<engine::Sprite> logo() const;
    void SetLogo(std::shared_ptr<engine::Sprite> sprite);
    float scale() const { return mScale; }
    /// Only the value: the layers keep their scale until the next zoom.
    void SetScale(float scale);
    engine::Vec2 position() const;
    void SetPosition(engine::Vec2 position);

    /// `move` in screen pixels.
    void OnMoveCamera(engine::Vec2 move);
    /// About the screen point `centre`; `ratio` is the fingers' distance now to the last.
    void OnScaleCamera(engine::Vec2 centre, engine::Vec2 distance, float ratio);
    void SaveScreenshot();
    void ResetState();

    /// Where the last picture was saved, once it has been.
    const std::optional<std::filesystem::path>& lastSaved() const { return mLastSaved; }

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Task<> IntroZoom();
    engine::Task<> ShutterEffect();
    void Saved(std::optional<std::filesystem::path> file);
    void Clamp();
    void FollowFirstRoot();
    engine::Rect backgroundRect() const;
    engine::Rect cameraRect() const;
    float SceneScaleFactor() const;

    engine::Ref<engine::Canvas> mSceneCanvas;
    engine::Ref<engine::Canvas> mUiCanvas;
    engine::Ref<engine::Camera> mSceneCamera;
    engine::Ref<classic::Background> mTargetBackground;
    std::vector<engine::Ref<engine::Object>> mScaleRoots;
    std::vector<engine::Ref<engine::Camera>> mCameraOrder;
    std::vector<engine::Ref<engine::Object>> mActivateList;
    std::vector<engine::Ref<engine::Object>> mDeactivateList;
    engine::Ref<engine::Object> mShutterEffect;
    engine::Ref<engine::Image> mLogo;
    /// Its drag pans, its pinch (or a mouse wheel) zooms.
    engine::Ref<ui::InputProcedure> mGesture;

    float mScale = 1;
    std::optional<std::filesystem::path> mLastSaved;
};

}  // namespace quillmere::titlehome
