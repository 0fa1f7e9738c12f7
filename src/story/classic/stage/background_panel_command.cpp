// The background panel as a story command: a change of place, and leaning towards the speaker.
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/text/text.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background.h"
#include "story/classic/stage/background_panel.h"
#include "story/classic/touch_panel.h"

namespace quillmere::classic {

using engine::Task;
using Enums::eStoryObjectType;
using tables::BackgroundPostion;

namespace {

constexpr float kCurtainTime = 0.5f;
constexpr float kRestAfterTalkPan = 0.33f;

// Whole numbers let PanTo and PanToSpeaker compare a tweened position with a resting place by ==,
// even when the tween ended a fraction off it.
float RoundedX(const Background& background) {
    return engine::RoundHalfEven(background.GetTransform().AnchoredPosition().x);
}

}  // namespace

Task<> BackgroundPanel::StartEventCoroutine(ScriptRow row) {
    switch (GetObjectType(row->ActionType)) {
        case eStoryObjectType::A014: co_await ChangePlace(row); break;
        case eStoryObjectType::A001:
        case eStoryObjectType::A003: co_await PanToSpeaker(1); break;
        case eStoryObjectType::A002:
        case eStoryObjectType::A004: co_await PanToSpeaker(-1); break;
        default: break;
    }
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> BackgroundPanel::EndEventCoroutine(ScriptRow nextRow) {
    co_await engine::Seconds(mMoveTime);
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// Touch stays off from the first line until the background, the banner and the pan have all
// finished, so each new step belongs between the two SetState calls.
Task<> BackgroundPanel::ChangePlace(ScriptRow row) {
    TouchPanel::Instance()->SetState(false);
    // BgIdx may be a comma-separated list, and only its first entry is compared: "a,b" counts as
    // the same place while "a" is current, and the curtain and the swap are skipped.
    if (engine::Split(row->BgIdx, ',').front() != *sCurrentBgIdx) {
        StoryFader& curtain = StoryFader::Instance();
        // The first background has nothing to hide, so the curtain closes only over an existing
        // one. The swap needs no mask of its own, hence the false below.
        if (mCurrentBackground) co_await curtain.FadeIn(engine::Color::Black(), kCurtainTime);
        co_await SetBackground(row, false, static_cast<BackgroundPostion>(row->Int_1));
        co_await curtain.FadeOut(kCurtainTime);
    }

    if (IsUseData(row->String_1)) ShowPlaceBanner(Scene_Story::ReplaceString(row->String_1));
    // Int_1 is the side on which the background appears and Int_2 the side it then pans to. Equal
    // values mean no pan.
    if (row->Int_1 != row->Int_2) co_await PanTo(static_cast<BackgroundPostion>(row->Int_2));
    co_await engine::While([this] { return mPlaceAnim->IsPlaying(); });
    mPlaceAnim->SetActive(false);

    TouchPanel::Instance()->SetState(true);
    Scene_Story::mAutoClick = true;
}

void BackgroundPanel::ShowPlaceBanner(const std::string& place) {
    mPlaceText->SetText(place);
    mPlaceAnim->GetObject().SetAsLastSibling();
    mPlaceAnim->SetActive(true);
    AddToBackLog(PopupBackLog::LogType::TYPE_C, {.script = "[" + place + "]"});
}

Task<> BackgroundPanel::PanTo(BackgroundPostion side) {
    if (!mCurrentBackground) co_return;
    const float target = GetMovePos(side, mCurrentBackground->mCurrentBgIdx).x;
    if (RoundedX(*mCurrentBackground) == target) co_return;

    co_await engine::TweenAnchoredX(mCurrentBackground, target, mBackgroundMoveDuration)
        .SetEase(mAnimTypeOnSetPlace);
    // With the lean cleared, the next speaker can pull the picture to either side.
    lastDirFlag = 0;
}

// Leans one step of mPosX towards the speaker, unless the picture already leans that way or the
// step would pass the end. With a reach of 120 and a step of 50, x = 0 moves to 50 for a speaker
// on the left, but x = 100 stays, since 150 exceeds 120. A picture resting exactly at either end
// counts as leaning there, whatever was remembered.
Task<> BackgroundPanel::PanToSpeaker(float direction) {
    if (!mCurrentBackground) co_return;
    const float x = RoundedX(*mCurrentBackground);
    const float reach = GetMovePos(BackgroundPostion::Left, mCurrentBackground->mCurrentBgIdx).x;
    if (x == reach) lastDirFlag = 1;
    if (x == -reach) lastDirFlag = -1;
    if (lastDirFlag == direction || x * direction + mPosX > reach) co_return;

    const float from = mCurrentBackground->GetTransform().AnchoredPosition().x;
    // The tween is not awaited. The wait below covers its mMoveTime and adds a short rest before
    // the story goes on.
    engine::TweenAnchoredX(mCurrentBackground, from + direction * mPosX, mMoveTime)
        .SetEase(mAnimTypeOnTalk);
    lastDirFlag = direction;
    co_await engine::Seconds(mMoveTime + kRestAfterTalkPan);
}

}  // namespace quillmere::classic
