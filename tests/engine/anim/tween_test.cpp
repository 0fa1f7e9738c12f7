/*
 * Checks tweens and sequences that slide one object along x. Callbacks append marks to a shared
 * string, so a test can compare the order of events as well as the position reached.
 */
#include "engine/anim/tween.h"

#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

class Tweens : public test::WorldTest {
protected:
    auto Note(char mark) {
        return [this, mark] { mNotes += mark; };
    }
    float X() const { return mObject->GetTransform().AnchoredPosition().x; }
    Tween Slide(float to, float seconds) const {
        return TweenAnchoredX(mObject, to, seconds).SetEase(Ease::Linear);
    }

    Ref<Object> mObject = Object::Create("Target");
    std::string mNotes;
};

TEST_F(Tweens, EasesPassThroughTheirKnownPoints) {
    // Unset acts as a quadratic ease-out: 1 - 0.5 * 0.5 = 0.75.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Unset, 0.5f, 0.75f},          {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::OutBack, 0.5f, 1.0877f},
        {Ease::OutBounce, 0.5f, 0.7656f},    {Ease::OutSine, 1 / 3.f, 0.5f}};
    for (const auto& [ease, t, expected] : cases) {
        EXPECT_NEAR(Eased(ease, t), expected, 1e-3) << EnumName(ease);
    }
}

TEST_F(Tweens, OneLongStepLosesNoCallback) {
    Sequence(*mObject)
        .AppendCallback(Note('a'))
        .Append(Slide(10, 0.2f).OnComplete(Note('b')))
        .AppendInterval(0.1f)
        .Append(Slide(30, 0.2f).OnComplete(Note('c')))
        .InsertCallback(0.1f, Note('i'))
        .SetLoops(3)
        .OnComplete(Note('!'))
        .OnKill(Note('.'));
    // A pass gives a at 0, i at 0.1, b at 0.2 and c at 0.5. Three passes end at 1.5, within this
    // single step.
    mWorld->Step(1.7f);
    EXPECT_EQ(mNotes, "aibcaibcaibc!.");
    EXPECT_EQ(X(), 30);
}

TEST_F(Tweens, LoopsRestartSwingAndAddUp) {
    for (const auto& [type, expected] : {std::pair{LoopType::Restart, 2.5f},
                                         {LoopType::Yoyo, 7.5f},
                                         {LoopType::Incremental, 12.5f}}) {
        Slide(10, 1).From(0.f).SetDelay(0.25f).SetLoops(Tween::kForever, type);
        // The delay counts once, so 1.25 seconds have played: a quarter into the second pass,
        // which gives 2.5, 10 - 2.5 or 10 + 2.5.
        mWorld->Step(1.5f);
        EXPECT_FLOAT_EQ(X(), expected);
        KillTweens(mObject);
    }
}

TEST_F(Tweens, DiesSilentlyWithItsTargetAndFreesItsWaiter) {
    const TaskHandle waiter = Spawn([&]() -> Task<> { co_await Slide(10, 5).OnKill(Note('.')); });
    Step();
    // Losing the target skips OnKill, but the task that awaits the tween must still end.
    mObject->Destroy();
    Step(2);
    EXPECT_FALSE(waiter);
    EXPECT_EQ(mNotes, "");
}

TEST_F(Tweens, ACallbackMayKillCompleteOrReplaceItsTween) {
    Tween tween = Slide(10, 1).OnComplete(Note('!')).OnKill(Note('.'));
    tween.OnUpdate([&] {
        // Kill(true) completes first, hence "!" before ".". The handle is then overwritten while
        // the old tween is still inside its callback.
        tween.Kill(true);
        tween = Slide(-5, 1);
    });
    Step();
    EXPECT_EQ(mNotes, "!.");
    CompleteTweens(mObject);
    EXPECT_EQ(X(), -5);
}

TEST_F(Tweens, FollowsBothTimeScales) {
    mWorld->SetTimeScale(0);
    SetTweenTimeScale(2);
    const Tween frozen = DelayedCall(*mObject, 0.1f, Note('a'));
    // Unscaled leaves out the world's scale of 0 but not the tweens' own 2, so 0.25 seconds count
    // as 0.5.
    Slide(10, 1).SetUnscaled();
    mWorld->Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 5);
    EXPECT_TRUE(frozen);
}

}  // namespace
}  // namespace quillmere::engine
