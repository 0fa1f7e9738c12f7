#pragma once

#include <array>

#include "story/commands/minigame/interaction_obj.h"

namespace quillmere::commands {

/// The timing game: a bar runs along a track, and each tap is a try that hits when the bar is in
/// the target. The template's animation places the target, starts each run and asks for the
/// verdict after each hit or miss.
class InteractionTiming final : public InteractionObj {
public:
    QM_NESTED_ENUM(MoveType, Once = 0, PingPong = 1);
    QM_NESTED_ENUM(ShiftType, Constant_Shift = 0, Random_Shift = 1);
    QM_NESTED_ENUM(AccelerationType, Constant_Velocity = 0, Increase_Velocity = 1);
    QM_NESTED_ENUM(TimingPointType, Fix_Position = 0, Random_Position = 1);

    static void Describe(engine::Schema<InteractionTiming>& s);

    engine::Task<> SetGame(classic::ScriptRow row) override;
    engine::Task<> PlayTimeCheckCoroutine() override;
    void StartGame() override;
    engine::Task<> EndEvent() override;

    void SetTimingPoint();
    void TouchAction();
    void EndCheck();

    int Hits() const { return mCurrentSuccessCount; }
    /// A run waits for its tap.
    bool IsAiming() const { return !mIsTouch; }
    int TriesLeft() const { return mCurrentLife; }
    float BarX() const;
    float TargetX() const;

private:
    engine::Task<> RunOnce();
    engine::Task<> RunBackAndForth();
    void PlaceBar(float progress);
    static void FadeIn(engine::Object& object, float seconds);
    static void FadeOut(engine::Object& object, float seconds);

    engine::Ref<engine::Object> mTimingPoint;
    engine::Ref<engine::Object> mTimingBar;
    engine::Ref<engine::Object> mTimingBG;
    engine::Ref<engine::Object> mTimingGauge;
    engine::Ref<engine::Object> mTouchParticle;
    MoveType mMoveType = MoveType::Once;
    ShiftType mShiftType = ShiftType::Constant_Shift;
    AccelerationType mAccelerationType = AccelerationType::Constant_Velocity;
    TimingPointType mTimingPointType = TimingPointType::Fix_Position;
    float mTimingPointPostion = 0.5f;
    float mTimingBGSizeX = 0;
    int mTimingPointSizeX = 100;
    int mTimingBarOffset = 0;
    float mSpeed = 1;
    float mAccelerationPower = 1.02f;
    float mCurrentFinalSpeed = 1;
    std::array<float, 10> mTimingPointPositions{0.05f, 0.15f, 0.25f, 0.35f, 0.45f,
                                                0.55f, 0.65f, 0.75f, 0.85f, 0.95f};
    bool mIsTouch = true;
    engine::TaskHandle mGameLogicCo;
    int mCurrentLife = 0;
    int mCurrentSuccessCount = 0;
};

}  // namespace quillmere::commands
