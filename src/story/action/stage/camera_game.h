#pragma once

#include "core/singleton.h"
#include "engine/anim/ease.h"
#include "story/action/action_enums.h"

namespace quillmere::engine {
class Camera;
}

namespace quillmere::action {

/// The fields of an "SA_21": a camera work across the background.
struct SpaceCameraWork {
    /// None for an empty value. Throws for a malformed one.
    static std::optional<SpaceCameraWork> Parse(std::string_view value);

    CameraType type = CameraType::None;
    float duration = 0;
    Position position = Position::Center;
    float delay = 0;
};

/// The stage's camera and its works. Cuts and resets are recorded in the play state.
class Camera_Game final : public core::Singleton<Camera_Game> {
public:
    static void Describe(engine::Schema<Camera_Game>& s);

    engine::Task<> SpaceCameraWorking(CameraType type, float duration, Position camPos,
                                      float delayTime);
    engine::Task<> SpaceCameraWorking(const SpaceCameraWork& work) {
        return SpaceCameraWorking(work.type, work.duration, work.position, work.delay);
    }
    engine::Task<> CharacterCameraWorking(CameraType type, float duration,
                                          engine::Vec3 characterPos, float delayTime);
    /// Back to the view of the background.
    engine::Task<> CameraReset(float duration, float delayTime);
    /// Records a reset without moving.
    void CameraResetForSkip();
    engine::Task<> CameraShake(float shakeTime, float shakeSense);

    /// Where the camera stands to see that part of a wide background.
    engine::Vec2 GetSpacePostion(Position postion) const;
    /// Where a character's waist is in that slot.
    engine::Vec2 GetCharacterPostion(Position postion) const;

    /// The orthographic size while the camera is not on a character.
    float CameraOriScale() const;
    /// Half of the view, in world units.
    float CameraWidth() const;
    float CameraHeight() const;

    engine::Ref<engine::Camera> mCamera;

private:
    void OnCreate() override;
    engine::Task<> MoveAndZoom(engine::Vec2 point, float size, float duration, engine::Ease ease);
    engine::Task<> Pan(Position to, float duration);
    engine::Task<> Tilt(Position first, Position second, float duration);
    void RecordReset(engine::Vec2 point) const;
    engine::Vec3 AtCameraDepth(engine::Vec2 point) const;

    engine::Ref<engine::Object> mLeft;
    engine::Ref<engine::Object> mRight;
    engine::Ref<engine::Object> mCenter;
    engine::Ref<engine::Object> mLeftOut;
    engine::Ref<engine::Object> mRightOut;
    float mCameraScaleOffset = 0.9f;
    float mBgXScale = 14.4f;
    float mBgYScale = 12.8f;
    Position mCurrentCameraPostion = Position::Center;
    CameraType mCurrentCharacterCameraType = CameraType::None;
    /// Where the camera stood before the last cut to a character.
    engine::Vec2 mPrevCameraPos{0};
};

}  // namespace quillmere::action
