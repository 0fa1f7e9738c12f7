/*
 * Moves, zooms and shakes the story's camera. SpaceCameraWorking aims at points of the background
 * and CharacterCameraWorking at a character; both wait out the delay, then choose by type, and do
 * nothing more for a type they do not handle. Cuts leave the camera in a new place and record it
 * in mGameData, while pans, tilts and shakes return to where they should rest and record nothing.
 * CameraReset ends a character cut, using mCurrentCameraPostion and mPrevCameraPos to find the way
 * back.
 */
#include "story/action/stage/camera_game.h"

#include "engine/anim/shake.h"
#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/gfx/camera.h"
#include "engine/scene/schema.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"

namespace quillmere::action {
namespace {

using engine::Ease;
using engine::Task;
using engine::Vec2;

// An orthographic size is half of the height in view, so 6.4 shows 12.8 units.
constexpr float kHalfScreenHeight = 6.4f;
// A smaller size brings the camera closer: 6.4 becomes 4.16.
constexpr float kCharacterZoom = 0.65f;
/// How much of the way to the background's edge a tilt goes.
constexpr float kTiltReach = 0.9f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.35f;

}  // namespace

std::optional<SpaceCameraWork> SpaceCameraWork::Parse(std::string_view value) {
    if (value.empty()) return std::nullopt;
    // The fields are type, duration, position and an optional delay. Fewer than three make at()
    // throw.
    const auto fields = GameUtility::Split(value, SplitType::Comma);
    // The casts take numbers that name no enum value. Such a type does nothing later on, and such
    // a position means the centre.
    return SpaceCameraWork{.type = CameraType{engine::ParseInt(fields.at(0))},
                           .duration = engine::ParseFloat(fields.at(1)),
                           .position = Position{engine::ParseInt(fields.at(2))},
                           .delay = fields.size() > 3 ? engine::ParseFloat(fields[3]) : 0};
}

QM_COMPONENT(Camera_Game);

void Camera_Game::Describe(engine::Schema<Camera_Game>& s) {
    QM_FIELD(mCamera);
    QM_FIELD(mLeft);
    QM_FIELD(mRight);
    QM_FIELD(mCenter);
    QM_FIELD(mLeftOut);
    QM_FIELD(mRightOut);
}

void Camera_Game::OnCreate() {
    mCamera->SetOrthographicSize(CameraOriScale());
}

float Camera_Game::CameraOriScale() const {
    return mCameraScaleOffset * kHalfScreenHeight;
}

// Half of the width in view, just as CameraHeight is half of the height. Both follow the current
// zoom, so they shrink during a character cut.
float Camera_Game::CameraWidth() const {
    return mCamera->OrthographicSize() * mCamera->Aspect();
}

float Camera_Game::CameraHeight() const {
    return mCamera->OrthographicSize();
}

Vec2 Camera_Game::GetSpacePostion(Position postion) const {
    // The furthest that the view can go sideways. With a background 14.4 wide, a half width of 3.6
    // and an offset of 1, x is 7.2 - 3.6 = 3.6, and the view ends at the background's edge.
    const float x = mBgXScale / 2 - CameraWidth() * (2 - mCameraScaleOffset);
    // A view as high as the background leaves no room, so y is 0. Zoomed in to 4.16 on a height of
    // 12.8, it is 2.24.
    const float y = mBgYScale / 2 - CameraHeight();
    switch (postion) {
        case Position::Left: return {-x, 0};
        case Position::Right: return {x, 0};
        // These two say which way the background seems to move.
        case Position::Up: return {0, -y};
        case Position::Down: return {0, y};
        default: return Vec2(0);
    }
}

Vec2 Camera_Game::GetCharacterPostion(Position postion) const {
    switch (postion) {
        case Position::Left: return mLeft->GetTransform().WorldPosition();
        case Position::Right: return mRight->GetTransform().WorldPosition();
        case Position::Center: return mCenter->GetTransform().WorldPosition();
        case Position::LeftOut: return mLeftOut->GetTransform().WorldPosition();
        case Position::RightOut: return mRightOut->GetTransform().WorldPosition();
        // A position without a marker gives the world's origin.
        default: return Vec2(0);
    }
}

Task<> Camera_Game::SpaceCameraWorking(CameraType type, float duration, Position camPos,
                                       float delayTime) {
    co_await engine::Seconds(delayTime);
    if (type == CameraType::SpaceCut) {
        // Recorded before the move, so the play state already names the goal while the camera is
        // on its way. Pan and CameraReset return to this position.
        GameAdmin::Instance().mGameData.SpacePosition = mCurrentCameraPostion = camPos;
        co_await MoveAndZoom(GetSpacePostion(camPos), CameraOriScale(), duration, Ease::OutQuad);
    } else if (type == CameraType::PanMove) {
        co_await Pan(camPos, duration);
    } else if (type == CameraType::CameraShake) {
        co_await CameraShake(kShakeSeconds, kShakeStrength);
    }
}

Task<> Camera_Game::CharacterCameraWorking(CameraType type, float duration,
                                           engine::Vec3 characterPos, float delayTime) {
    // Set before the delay, so a reset during the wait already sees the new type.
    mCurrentCharacterCameraType = type;
    co_await engine::Seconds(delayTime);
    if (type == CameraType::CharacterCut) {
        const Vec2 target(characterPos);
        // The place before the zoom, which CameraReset needs when the camera stood at one side.
        mPrevCameraPos = mCamera->GetTransform().WorldPosition();
        Data_Game& state = GameAdmin::Instance().mGameData;
        state.CameraType = type;
        state.CharacterPosition = AtCameraDepth(target);
        co_await MoveAndZoom(target, CameraOriScale() * kCharacterZoom, duration, Ease::OutQuad);
    } else if (type == CameraType::TiltDown) {
        // Position::Up is the low point, so the camera first sinks, then rises past its place and
        // comes back. TiltUp does the reverse.
        co_await Tilt(Position::Up, Position::Down, duration);
    } else if (type == CameraType::TiltUp) {
        co_await Tilt(Position::Down, Position::Up, duration);
    } else if (type == CameraType::CameraShake) {
        co_await CameraShake(kShakeSeconds, kShakeStrength);
    }
}

Task<> Camera_Game::CameraReset(float duration, float delayTime) {
    co_await engine::Seconds(delayTime);
    // The side points depend on the zoom, so those taken during a cut would lie too far out.
    const bool isZoomedAtSide =
        mCurrentCharacterCameraType == CameraType::CharacterCut &&
        (mCurrentCameraPostion == Position::Left || mCurrentCameraPostion == Position::Right);
    // At a zoom of 0.65 the half width of 3.6 becomes 2.34, and the side point would be 4.86
    // instead of 3.6. The centre is 0 at any zoom and needs no saved place.
    const Vec2 target = isZoomedAtSide ? mPrevCameraPos : GetSpacePostion(mCurrentCameraPostion);

    // While skipping, the play state may be ahead of the camera, and recording here would put the
    // old position back into it.
    if (!GameAdmin::Instance().IsSkiping) RecordReset(target);
    co_await MoveAndZoom(target, CameraOriScale(), duration, Ease::OutQuart);
    // Cleared only after the move, so the type still tells of the cut until the camera is back.
    mCurrentCharacterCameraType = CameraType::None;
}

void Camera_Game::CameraResetForSkip() {
    // The lines passed over may have moved the camera, in the play state alone.
    mCurrentCameraPostion = GameAdmin::Instance().mGameData.SpacePosition;
    // Records the reset without moving the camera.
    RecordReset(GetSpacePostion(mCurrentCameraPostion));
}

Task<> Camera_Game::CameraShake(float shakeTime, float shakeSense) {
    // Shakes must not overlap: one begun during another would take a displaced point for its rest.
    const Vec2 rest = GetTransform().LocalPosition();
    for (float elapsed = 0; elapsed < shakeTime; elapsed += engine::GetTime().delta) {
        // Each offset starts from the rest point and is at most shakeSense long, so the steps do
        // not add up to a drift.
        GetTransform().SetLocalPosition(rest + engine::RandomInUnitCircle() * shakeSense);
        co_await engine::EndOfFrame();
    }
    // Without this the last random offset would remain.
    GetTransform().SetLocalPosition(rest);
}

Task<> Camera_Game::MoveAndZoom(Vec2 point, float size, float duration, Ease ease) {
    const auto zoom = [camera = mCamera](float value) { camera->SetOrthographicSize(value); };
    // The zoom is not awaited. It runs beside the move for the same duration, so waiting for the
    // move covers both.
    engine::TweenValue(*mCamera, CameraHeight(), size, duration, zoom).SetEase(ease);
    co_await engine::TweenWorldPosition(mCamera, point, duration).SetEase(ease);
}

Task<> Camera_Game::Pan(Position to, float duration) {
    // Goes out and back, with half of the time for each way. The way back ends at the last cut's
    // position, not at the point where the pan began.
    for (const Position stop : {to, mCurrentCameraPostion}) {
        // Only x is used, so a pan to Up or Down has no sideways way to go.
        co_await engine::TweenWorldX(mCamera, GetSpacePostion(stop).x, duration / 2);
    }
}

Task<> Camera_Game::Tilt(Position first, Position second, float duration) {
    const auto moveTo = [this](float y, float seconds) {
        return engine::TweenWorldY(mCamera, y, seconds).SetEase(Ease::InOutSine);
    };
    // Taken before the first move, since the tilt ends at this height and not at a fixed point.
    const float rest = mCamera->GetTransform().WorldPosition().y;
    // The middle leg crosses both halves and gets twice the time: 4 seconds are split into 1, 2
    // and 1. A y of 2.24 is followed to 2.016.
    co_await moveTo(GetSpacePostion(first).y * kTiltReach, duration / 4);
    co_await moveTo(GetSpacePostion(second).y * kTiltReach, duration / 2);
    co_await moveTo(rest, duration / 4);
}

void Camera_Game::RecordReset(Vec2 point) const {
    Data_Game& state = GameAdmin::Instance().mGameData;
    state.CameraType = CameraType::None;
    state.SpacePosition = mCurrentCameraPostion;
    // With the cut over, this holds the point that the camera returns to.
    state.CharacterPosition = AtCameraDepth(point);
    state.CharacterCameraInfo.clear();
}

engine::Vec3 Camera_Game::AtCameraDepth(Vec2 point) const {
    // A flat point has no depth, so the camera's own is kept.
    return {point, mCamera->GetTransform().Depth()};
}

}  // namespace quillmere::action
