/*
 * Four screen effects that act on the running scene: focus lines, a blink, a camera twirl and a
 * shake. Their start coroutines wait out the opening animation and run the base start last. What
 * must outlast the start is kept in members: the focus loop's task handle, which both start and
 * end stop, and the twirl's current type, which lets the following rows skip the wind-up.
 */
#include "story/commands/effects/screen_effect_lines.h"

#include <algorithm>

#include "core/scene/ui_control_manager.h"
#include "core/util/ugui_util.h"
#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/screen_effects.h"
#include "story/commands/phone/phone_call_line.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using Code = Enums::eStoryObjectType;

namespace {

constexpr float kFocusSwapSeconds = 0.15f;
constexpr float kFocusZoomFrom = 2.5f;
constexpr float kTwirlAngle = 0.04f;
constexpr float kTwirlSeconds = 1.5f;

// Dereferences both the holder and the scene in it, so a story scene must exist when this is
// called.
Scene_Story& RunningScene() {
    return **Scene_Story::mSceneStory;
}

}  // namespace

// ---- Focus lines

QM_COMPONENT(ConcentratedLine);

void ConcentratedLine::Describe(Schema<ConcentratedLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mLineImg);
    QM_FIELD(mAnimationTime);
}

void ConcentratedLine::Initialize() {
    mLineImg->SetColor(Color::White().WithAlpha(0));
    mSprites = {Assets::Current().BuiltIn().Load<Sprite>("Image/focus_1"),
                Assets::Current().BuiltIn().Load<Sprite>("Image/focus_2")};
}

Task<> ConcentratedLine::StartEventCoroutine(ScriptRow row) {
    if (IsUseData(row->ETC)) {
        for (const std::string& item : Split(row->ETC, '/')) {
            // The delays add up: "ETC_003,0.5/ETC_003,1" waits 1.5 seconds, and an item without a
            // second field adds nothing.
            if (!Contains(item, "ETC_003")) continue;
            const auto fields = Split(item, ',');
            // A delay that is no number waits for nothing.
            if (fields.size() > 1) co_await Seconds(TryParseFloat(fields[1]).value_or(0));
        }
    }
    // A loop left from an earlier start would go on swapping the sprites during the new zoom.
    mCoroutine.Stop();
    co_await EndOfFrame();
    mLineImg->SetSprite(mSprites[0]);
    mLineImg->SetColor(Color::White());
    mLineImg->SetEnabled(true);
    mLineImg->GetTransform().SetLocalScale(Vec2(kFocusZoomFrom));
    TweenScale(mLineImg, 1, mAnimationTime);
    co_await Seconds(mAnimationTime);
    // Started after the zoom, and with the second sprite, since the first is already showing. The
    // loop has no end of its own, so the handle must be kept to stop it.
    mCoroutine = StartTask(SpriteAnimation());
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> ConcentratedLine::SpriteAnimation() {
    while (true) {
        mLineImg->SetSprite(mSprites[1]);
        co_await Seconds(kFocusSwapSeconds);
        mLineImg->SetSprite(mSprites[0]);
        co_await Seconds(kFocusSwapSeconds);
    }
}

Task<> ConcentratedLine::EndEventCoroutine(ScriptRow nextRow) {
    mCoroutine.Stop();
    // Full alpha first, so the fade starts from a known value. The image is disabled after the
    // wait; sooner would cut the fade short.
    mLineImg->SetAlpha(1);
    TweenFade(mLineImg, 0, mAnimationTime);
    co_await Seconds(mAnimationTime);
    mLineImg->SetEnabled(false);
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// ---- The eyes opening

QM_COMPONENT(EyeEffectLine);

void EyeEffectLine::Describe(Schema<EyeEffectLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mEyeImg);
    QM_FIELD(power);
}

void EyeEffectLine::Initialize() {
    // A title may bring eyelids of its own; the usual ones are built in.
    auto material = Assets::Find<Material>("UlvoVignette");
    if (!material) material = Assets::Current().BuiltIn().Load<Material>("Material/UlvoVignette");
    // A copy, so that changing the power does not alter the loaded material.
    mMat = material->Clone();
    mEyeImg->SetMaterial(mMat);
    UGUIUtil::RefreshShader(mEyeImg->GetObject(), true);
}

void EyeEffectLine::SetVignettePower(float value) {
    mMat->SetFloat("_VignetteScale", value);
    mEyeImg->SetVerticesDirty();
}

// Steps linearly once a frame: from 1 to 0.5 over 0.4 seconds it stands at 0.75 after 0.2. The
// loop runs until elapsed has passed changeTime, and the clamp makes that last step land on the
// end value instead of beyond it.
Task<> EyeEffectLine::VignettePower(float from, float to, float changeTime) {
    float elapsed = 0;
    while (elapsed <= changeTime) {
        elapsed += GetTime().delta;
        SetVignettePower(from + (to - from) * std::clamp(elapsed / changeTime, 0.0f, 1.0f));
        co_await EndOfFrame();
    }
}

Task<> EyeEffectLine::StartEventCoroutine(ScriptRow row) {
    classic::StoryFader& fader = classic::StoryFader::Instance();
    co_await fader.FadeIn(Color::Black(), 0.3f);
    // Set while the screen is black, so the fade-out uncovers the lids and not the bare place.
    SetVignettePower(1);
    co_await RunningScene().TransitBackground(row, false);
    co_await fader.FadeOut(0.02f);
    // The power goes from 1 to 0.5, back to 1 and then to 0, where it stays. With the pauses this
    // takes 2.2 times power plus 0.3 seconds, so about 2.5 at a power of 1.
    co_await Seconds(power * 0.3f);
    co_await VignettePower(1, 0.5f, power * 0.4f);
    co_await Seconds(power * 0.2f);
    co_await VignettePower(0.5f, 1, power * 0.6f);
    co_await Seconds(0.3f);
    co_await VignettePower(1, 0, power * 0.5f);
    co_await Seconds(power * 0.2f);
    Scene_Story::mAutoClick = true;
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> EyeEffectLine::EndEventCoroutine(ScriptRow nextRow) {
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// ---- Twirl

QM_COMPONENT(TwirlLine);

void TwirlLine::Describe(Schema<TwirlLine>& s) {
    s.Base<StoryEvent>();
}

Ref<classic::UlvoTwirl> TwirlLine::FindTwirl() const {
    const auto& camera = RunningScene().mGameCamera;
    return camera ? camera->GetComponent<classic::UlvoTwirl>() : nullptr;
}

void TwirlLine::Initialize() {
    mTwirl = FindTwirl();
}

Task<> TwirlLine::StartEventCoroutine(ScriptRow row) {
    // The camera may not have been there yet when Initialize looked.
    if (!mTwirl) mTwirl = FindTwirl();
    if (mTwirl) {
        mTwirl->SetEnabled(true);
        if (mCurrentEtcType == Code::NONE) {
            co_await mTwirl->TwirlAngle(0, kTwirlAngle, kTwirlSeconds);
            // Set after the wind-up, so IsTwirling turns true about 1.5 seconds in. Rows that
            // follow find this value and do not wind up again.
            mCurrentEtcType = Code::ETC_007;
        }
    }
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> TwirlLine::EndEventCoroutine(ScriptRow nextRow) {
    Code next = Code::NONE;
    if (IsUseData(nextRow->ETC)) {
        for (const std::string& item : Split(nextRow->ETC, '/')) {
            if (Contains(item, "ETC_007")) next = Code::ETC_007;
        }
    }
    // A next row that names ETC_007 keeps a running twirl as it is. Otherwise it unwinds while
    // still enabled, and NONE makes a later row wind up from 0 again.
    if (mTwirl && (next == Code::NONE || next != mCurrentEtcType)) {
        co_await mTwirl->TwirlAngle(kTwirlAngle, 0, kTwirlSeconds);
        mCurrentEtcType = Code::NONE;
        mTwirl->SetEnabled(false);
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// ---- Shake

QM_COMPONENT(ShakeLine);

void ShakeLine::Describe(Schema<ShakeLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mShakeTime);
    QM_FIELD(mShakePower);
}

void ShakeLine::Initialize() {
    mShakeLine = RunningScene().mBackgroundPanel;
}

// Keeps the object once it is found. While a step of the search finds nothing the result is null,
// and the next shake searches again.
Ref<Object> ShakeLine::phoneCallBackground() {
    // The call's own template says which object is its side background.
    if (!mPhoneCallBackground && RunningScene().mLinePanel) {
        if (const auto call = RunningScene().mLinePanel->Find("PhoneCallLine")) {
            if (const auto line = call->GetComponent<PhoneCallLine>()) {
                mPhoneCallBackground = line->SideBackground();
            }
        }
    }
    return mPhoneCallBackground;
}

Task<> ShakeLine::StartEventCoroutine(ScriptRow row) {
    if (!mShakeLine) mShakeLine = RunningScene().mBackgroundPanel;
    // Stays at false for the whole shake; the call with true after the wait is its counterpart.
    core::UIControlManager::Instance().ClearCamera(false);
    if (mShakeLine) {
        mShakeLine->AddComponent<classic::CameraShake>()->PlayCameraShake(mShakeTime, mShakePower);
    }
    if (const auto side = phoneCallBackground(); side && side->IsActive()) {
        side->AddComponent<classic::CameraShake>()->PlayCameraShake(mShakeTime, mShakePower);
    }
    co_await Seconds(mShakeTime);
    core::UIControlManager::Instance().ClearCamera(true);
    co_await StoryEvent::StartEventCoroutine(row);
}

}  // namespace quillmere::commands
