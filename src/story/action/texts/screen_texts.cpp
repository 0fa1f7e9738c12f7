/*
 * Puts three kinds of text over the stage: a place name, full-screen paragraphs and speech
 * bubbles. Each StartAction looks up its own parameter in the script line, does no more without
 * it, and otherwise fills in the text, waits for its entrance and writes it to the back log.
 * ScreenText reuses a growing pool of paragraphs, where being active means being in use.
 * SpeechBubble picks from a fixed set of shapes and remembers the one on screen until EndAction
 * has played its exit.
 */
#include "story/action/texts/screen_texts.h"

#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/action/dialog/explanatory_notes.h"
#include "story/action/dialog/story_text.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/classic/story_data.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::Split;

/// The fields of "SA_10".
enum Field { kText = 0, kColour, kBackdrop, kShow, kAlignment, kAppend };
constexpr float kBackdropAlpha = 0.6f;
constexpr int kAllCharacters = 32767;

// Limits of a bubble's offset in both directions: an x of 80 becomes 50, a y of -500 becomes -400.
constexpr float kMostX = 50;
constexpr float kMostY = 400;

/// "0" and the unset "-2" read alike.
bool IsDefault(const std::string& field) {
    return field == "0" || field == "-2";
}

/// Waits until the animator has reached a state that does not loop, and its end.
Task<> WhilePlaying(engine::Ref<engine::Animator> animator) {
    while (animator && animator->IsPlaying()) co_await engine::NextFrame();
}

}  // namespace

// ---- PlaceText

QM_COMPONENT(PlaceText);

void PlaceText::Describe(engine::Schema<PlaceText>& s) {
    s.Base<Action>();
    QM_FIELD(mPlaceAnim);
    QM_FIELD(mPlaceText);
}

void PlaceText::Activate() {
    if (!mRootCanvas) mRootCanvas = GetComponentInChildren<engine::CanvasGroup>();
    // Drawn last among its siblings, so the name lies over them.
    GetObject().SetAsLastSibling();
}

bool PlaceText::mIsAnimPlaying() const {
    return mPlaceAnim->IsPlaying();
}

Task<> PlaceText::StartAction(Script currentScript) {
    Activate();
    const auto place = currentScript.FindParamType("SA_42");
    if (!place) co_return;
    const std::string text = GameUtility::ReplaceString(place->param);
    story_text::WriteBackLog(story_text::LogType::TYPE_C, "[" + text + "]");
    mPlaceText->SetText(text);
    mPlaceAnim->SetTrigger("Start");
    // The trigger needs a frame to take hold. Polled at once, the animator could still report its
    // previous state and the wait would end before the entrance began.
    co_await engine::NextFrame();
    co_await WhilePlaying(mPlaceAnim);
}

// ---- ScreenText

QM_COMPONENT(ScreenText_TextObj);

void ScreenText_TextObj::Describe(engine::Schema<ScreenText_TextObj>& s) {
    QM_FIELD(text);
    QM_FIELD(canvasGroup);
}

void ScreenText_TextObj::ResetValue() {
    text->SetText("");
    // Lifts any limit left from the paragraph's last use, since the object is reused.
    text->SetVisibleTextLength(kAllCharacters);
    canvasGroup->SetAlpha(0);
    SetActive(false);
}

QM_COMPONENT(ScreenText);

void ScreenText::Describe(engine::Schema<ScreenText>& s) {
    s.Base<Action>();
    QM_FIELD(mTextObjTemplate);
    QM_FIELD(mTextObjParent);
    QM_FIELD(mGrayImg);
    QM_FIELD(mLayout);
    QM_FIELD(mTextObj);
}

void ScreenText::Init(const ActionInfo& info) {
    Action::Init(info);
    if (!mExplanatoryNotes)
        mExplanatoryNotes = GameAdmin::Instance().GetAction<ExplanatoryNotes>("SA_41");
    for (const auto& paragraph : mTextObj) paragraph->ResetValue();
}

// Takes the first inactive paragraph, or clones the template and adds the clone to the pool.
// Activating it is what marks it as taken, so a second call returns another one.
engine::Ref<ScreenText_TextObj> ScreenText::GetTextObj() {
    auto free = std::ranges::find_if(
        mTextObj, [](const auto& paragraph) { return !paragraph->IsActiveSelf(); });
    engine::Ref<ScreenText_TextObj> paragraph;
    if (free != mTextObj.end()) {
        paragraph = *free;
    } else {
        paragraph = mTextObjTemplate->Clone(&mTextObjParent->GetObject())
                        ->GetComponent<ScreenText_TextObj>();
        mTextObj.push_back(paragraph);
    }
    paragraph->ResetValue();
    paragraph->SetActive(true);
    return paragraph;
}

int ScreenText::ShownParagraphs() const {
    return static_cast<int>(std::ranges::count_if(
        mTextObj, [](const auto& paragraph) { return paragraph->IsActiveSelf(); }));
}

Task<> ScreenText::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto screen = currentScript.FindParamType("SA_10");
    if (!screen) co_return;
    const auto fields = Split(screen->param, SplitType::Comma);

    // Any backdrop value but "1" fades the grey image to 0, which also removes one left by an
    // earlier line.
    co_await engine::TweenFade(mGrayImg, fields.at(kBackdrop) == "1" ? kBackdropAlpha : 0,
                               mFadeTime);
    // Only "0" replaces what is on screen; other values add a paragraph to it.
    if (fields.at(kAppend) == "0" && ShownParagraphs() > 0) {
        engine::TweenFade(mTextObjParent, 0, mTextFadeTime);
        // The fade runs alongside this timer of the same length. The paragraphs are reset after
        // it, so they don't vanish before they have faded.
        co_await engine::Seconds(mTextFadeTime);
        for (const auto& paragraph : mTextObj) paragraph->ResetValue();
    }
    // The parent is at alpha 0 after the fade above or after EndAction. Raising it shows nothing
    // new yet, because GetTextObj hands out its paragraph at alpha 0.
    mTextObjParent->SetAlpha(1);
    const auto paragraph = GetTextObj();

    const std::string& alignment = fields.at(kAlignment);
    if (IsDefault(alignment)) {
        // The layout places the whole block of paragraphs, while the text's own alignment places
        // the lines within this one. The layout is shared, so this also moves paragraphs already
        // on screen.
        mLayout->SetChildAlignment(engine::Alignment::MiddleCenter);
        paragraph->text->SetAlignment(engine::Alignment::MiddleCenter);
    } else if (alignment == "1") {
        mLayout->SetChildAlignment(engine::Alignment::UpperCenter);
        paragraph->text->SetAlignment(engine::Alignment::UpperLeft);
    }
    paragraph->text->SetColor(core::UGUIUtil::HexToColor(fields.at(kColour)));
    const std::string text = GameUtility::ReplaceString(fields.at(kText));
    paragraph->text->SetText(text);

    if (const std::string& show = fields.at(kShow); IsDefault(show)) {
        paragraph->text->SetVisibleTextLength(kAllCharacters);
        engine::TweenFade(paragraph->canvasGroup, 1, mTextFadeTime);
        co_await engine::Seconds(mTextFadeTime);
    } else if (show == "1") {
        // Typing reveals the characters one after another, so the paragraph itself is made opaque
        // at once instead of fading.
        paragraph->canvasGroup->SetAlpha(1);
        co_await paragraph->text->AnimateType(*classic::StoryData::TypingSecond, 0, kAllCharacters);
    }
    // The notes come up only after the paragraph's entrance has been waited for.
    if (currentScript.FindParamType("SA_41"))
        co_await mExplanatoryNotes->StartAction(currentScript);
    story_text::WriteBackLog(story_text::LogType::TYPE_C, text);
}

Task<> ScreenText::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    if (mExplanatoryNotes->IsUse()) co_await mExplanatoryNotes->CloseNotes();
    // The backdrop and the paragraphs fade together, and one timer covers both.
    engine::TweenFade(mGrayImg, 0, mFadeTime);
    engine::TweenFade(mTextObjParent, 0, mFadeTime);
    co_await engine::Seconds(mFadeTime);
    mGrayImg->SetAlpha(0);
    // Also returns every paragraph to the pool for the next GetTextObj.
    for (const auto& paragraph : mTextObj) paragraph->ResetValue();
    co_await engine::NextFrame();
}

// ---- SpeechBubble

QM_COMPONENT(SpeechBubble_Obj);

void SpeechBubble_Obj::Describe(engine::Schema<SpeechBubble_Obj>& s) {
    QM_FIELD(mBubbleType);
    QM_FIELD(mAnimType);
    QM_FIELD(mText);
    QM_FIELD(mAnim);
    QM_FIELD(mLayoutRoot);
    QM_FIELD(mAspectRatioFitter);
}

void SpeechBubble_Obj::SetObject(const std::string& text, float x, float y, int fontSize) {
    SetActive(true);
    mText->SetText(text);
    mText->SetFontSize(fontSize);
    GetTransform().SetLocalPosition({x, y});
    if (!mAspectRatioFitter || !mLayoutRoot) return;

    // The side that the text needs more of drives the other, so the bubble grows around it.
    mAspectRatioFitter->SetEnabled(false);
    // The fitter is off during this rebuild, so the size read next is what the text needs and not
    // one that the fitter imposed.
    engine::Layout::RebuildNow(*mLayoutRoot);
    const engine::Vec2 block = mLayoutRoot->GetTransform().Size();
    // With a ratio of 1.5, a block of 100 by 100 lets the height lead and the bubble becomes 150
    // by 100. A block of 200 by 100 lets the width lead and it becomes 200 by about 133. Either
    // way the text fits inside.
    mAspectRatioFitter->SetMode(mAspectRatioFitter->Ratio() > block.x / block.y
                                    ? engine::AspectMode::HeightControlsWidth
                                    : engine::AspectMode::WidthControlsHeight);
    mAspectRatioFitter->SetEnabled(true);
    // Applies the fitter's size now, before the entrance animation starts.
    engine::Layout::RebuildNow(GetObject());
}

QM_COMPONENT(SpeechBubble);

void SpeechBubble::Describe(engine::Schema<SpeechBubble>& s) {
    s.Base<Action>();
    QM_FIELD(mSpeechBubbleObj);
}

void SpeechBubble::Init(const ActionInfo& info) {
    Action::Init(info);
    for (const auto& bubble : mSpeechBubbleObj) bubble->SetActive(false);
}

Task<> SpeechBubble::StartAction(Script currentScript) {
    const auto asked = currentScript.FindParamType("SA_9");
    if (!asked) co_return;
    Activate();
    // The fields are text, font size, shape, x and y. The first three are required; the offset may
    // be missing.
    const auto fields = Split(asked->param, SplitType::Comma);
    const auto x = fields.size() > 3 ? engine::TryParseFloat(fields[3]) : std::nullopt;
    const auto y = fields.size() > 4 ? engine::TryParseFloat(fields[4]) : std::nullopt;
    // An offset that does not read puts the bubble in the middle.
    const engine::Vec2 offset =
        x && y ? engine::Vec2(std::clamp(*x, -kMostX, kMostX), std::clamp(*y, -kMostY, kMostY))
               : engine::Vec2(0);
    const std::string text = GameUtility::ReplaceString(fields.at(0));
    const int type = engine::ParseInt(fields.at(2));

    const auto bubble = std::ranges::find_if(
        mSpeechBubbleObj, [type](const auto& shape) { return shape->mBubbleType == type; });
    if (bubble == mSpeechBubbleObj.end())
        throw std::runtime_error("No speech bubble has the shape " + fields[2] + ".");
    // If CheckEnd kept a bubble of this shape, the search finds the same object and it is simply
    // refilled. A bubble of another shape must have ended before this, as EndAction only reaches
    // the one remembered here.
    mCurrentSpeechBubbleObj = *bubble;
    mCurrentSpeechBubbleObj->SetObject(text, offset.x, offset.y, engine::ParseInt(fields.at(1)));
    // Other types are not waited for, so their text goes to the back log at once.
    if (mCurrentSpeechBubbleObj->mAnimType == 1) {
        mCurrentSpeechBubbleObj->mAnim->SetTrigger("start");
        co_await engine::NextFrame();
        co_await WhilePlaying(mCurrentSpeechBubbleObj->mAnim);
    }
    story_text::WriteBackLog(story_text::LogType::TYPE_C, text);
}

Task<> SpeechBubble::EndAction(Script) {
    Deactivate();
    if (!mCurrentSpeechBubbleObj) co_return;
    const auto bubble = mCurrentSpeechBubbleObj;
    // The exit is played for every animation type, so each shape needs an animator.
    bubble->mAnim->SetTrigger("end");
    co_await engine::NextFrame();
    co_await WhilePlaying(bubble->mAnim);
    bubble->SetActive(false);
    bubble->mText->SetText("");
    // Cleared last, so mInUse stays true until the exit animation is over.
    mCurrentSpeechBubbleObj = nullptr;
}

// With shape 2 on screen, "Hi,30,2" keeps the bubble for StartAction to refill, while "Hi,30,3"
// ends it. A parameter with fewer than three fields names no shape and ends it too.
Task<> SpeechBubble::CheckEnd(Script line, std::string param) {
    const auto fields = Split(param, SplitType::Comma);
    if (mCurrentSpeechBubbleObj && fields.size() > 2 &&
        engine::ParseInt(fields[2]) == mCurrentSpeechBubbleObj->mBubbleType)
        co_return;
    co_await EndAction(line);
}

}  // namespace quillmere::action
