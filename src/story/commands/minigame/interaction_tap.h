#pragma once

#include "story/commands/minigame/interaction_obj.h"

namespace quillmere::commands {

/// The tap game: taps fill a gauge, or empty a full one, before the time runs out, while it may
/// drain back once a second. The template's count-in calls the entry points.
class InteractionTap final : public InteractionObj {
public:
    static void Describe(engine::Schema<InteractionTap>& s);

    engine::Task<> SetGame(classic::ScriptRow row) override;
    engine::Task<> PlayTimeCheckCoroutine() override;
    void StartGame() override;
    engine::Task<> EndEvent() override;

    void SetCountDown();
    void SetCountDownText(int count);
    /// Starts the drain, once.
    void GuageCheck();
    void SetGuage(float step);
    void EndCheck();

    /// How far the gauge has come from its start, 0 to 1.
    float Progress() const;

private:
    bool IsFilled() const;
    bool IsSliced() const;
    engine::Task<> GameLogic();
    engine::Task<> Drain();
    void PlaceParticle(float x, bool shown);

    engine::Ref<engine::Object> mGuageMask;
    engine::Ref<engine::Object> mGuageParticle;
    engine::Ref<engine::Object> mTouchParticle;
    engine::Ref<engine::Image> mGuageMaskImage;
    engine::Ref<engine::Text> mCountText;
    engine::Ref<engine::Object> mBgObject;
    engine::Vec2 mBaseGuage{0, 0};
    engine::Vec2 mCurGuage{0, 0};
    float mIncrease = 0;
    float mDecrease = 0;
    bool mDefault = true;
    engine::Vec2 mGuageParticlePosition{0, 0};
    bool mHasAction = false;
    engine::TaskHandle mGameLogicCo;
    engine::TaskHandle mGuageCheckCo;
};

}  // namespace quillmere::commands
