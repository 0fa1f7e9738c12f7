/*
 * Shows narration in boxes that stay open from one line to the next, or over a blurred veil. A
 * StartAction looks up its own parameter in the script line, splits it at the commas and hands the
 * text to story_text, and the back-log gets the text once it is shown. The two boxes share Narrate
 * and Close, where mIsOn decides whether the opening or closing clip plays. The veil keeps no such
 * flag: the alpha of its canvas group tells whether it is already up.
 */
#include "story/action/narration/narrations.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "story/action/dialog/story_text.h"
#include "story/action/game_utility.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::ReplaceString;
using GameUtility::Split;

constexpr char kOpenClip[] = "Narration_Start";
constexpr char kCloseClip[] = "Narration_End";

constexpr char kBlurScale[] = "_BlurScale";
// The blur scale while the veil is up; FadeVeil tweens between this and 0.
constexpr float kFullBlur = 3;
/// The mode of "SA_14" that types its text; any other fades it in whole.
constexpr int kTyped = 1;

}  // namespace

void BoxedNarration::Describe(engine::Schema<BoxedNarration>& s) {
    QM_FIELD(mAnimation);
    QM_FIELD(mText);
    QM_FIELD(mAnimatedFitter);
}

void BoxedNarration::Init(const ActionInfo& info) {
    Action::Init(info);
    RootCanvas()->SetAlpha(0);
}

// Only the first narration after a Close plays the opening clip, and typing starts halfway through
// it: with a clip of 0.6 seconds, after 0.3. The loop near the end waits for the rest of the clip,
// which a short text would otherwise outrun.
Task<> BoxedNarration::Narrate(std::string text) {
    Activate();
    if (!mIsOn) {
        mAnimation->Play(kOpenClip);
        co_await engine::Seconds(mAnimation->Length(kOpenClip) / 2);
        // Set after the wait, so IsOn still reports false during the first half of the opening
        // clip.
        mIsOn = true;
    }
    story_text::Prepare(*mText, text);
    co_await story_text::Type(mText);
    co_await story_text::Settle(mAnimatedFitter);
    while (mAnimation->IsPlaying()) co_await engine::NextFrame();
    story_text::WriteBackLog(story_text::LogType::TYPE_C, text);
}

Task<> BoxedNarration::Close() {
    // The closing clip would flash a box that was never opened.
    if (mIsOn) co_await mAnimation->PlayToEnd(kCloseClip);
    // A blank, so that the box keeps the height of one line.
    mText->SetText(" ");
    mIsOn = false;
}

// ---- Narration_Box

QM_COMPONENT(Narration_Box);

void Narration_Box::Describe(engine::Schema<Narration_Box>& s) {
    s.Base<BoxedNarration>();
    QM_FIELD(mRect);
}

// The fields are text, x and y: "Hello,120,-40" puts the box at (120, -40). The line is split
// before ReplaceString runs, so a comma that a replacement brings in cannot shift the coordinates.
// A line without "SA_8" leaves an open box as it is.
Task<> Narration_Box::StartAction(Script currentScript) {
    const auto narration = currentScript.FindParamType("SA_8");
    if (!narration) co_return;
    const auto fields = Split(narration->param, SplitType::Comma);
    mRect->GetTransform().SetAnchoredPosition(
        {engine::ParseFloat(fields.at(1)), engine::ParseFloat(fields.at(2))});
    co_await Narrate(ReplaceString(fields[0]));
}

Task<> Narration_Box::EndAction(Script) {
    Deactivate();
    co_await Close();
}

// ---- Narration_System

QM_COMPONENT(Narration_System);

void Narration_System::Describe(engine::Schema<Narration_System>& s) {
    s.Base<BoxedNarration>();
}

Task<> Narration_System::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    if (const auto narration = currentScript.FindParamType("SA_25")) {
        co_await Narrate(ReplaceString(Split(narration->param, SplitType::Comma).at(0)));
    }
}

Task<> Narration_System::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await Close();
}

// ---- Narration_Blur

QM_COMPONENT(Narration_Blur);

void Narration_Blur::Describe(engine::Schema<Narration_Blur>& s) {
    QM_FIELD(mBlurImg);
    QM_FIELD(mText);
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mTextCanvasGroup);
}

void Narration_Blur::Init(const ActionInfo& info) {
    Action::Init(info);
    // A clone, because the blur scale is animated and would otherwise change the material for
    // everything that shares the asset.
    const auto blur = engine::Assets::Find<engine::Material>("Material/OffsetBlur")->Clone();
    blur->SetFloat("Detail", 5);
    blur->SetFloat(kBlurScale, 0);
    mBlurImg->SetMaterial(blur);
    mCanvasGroup->SetAlpha(0);
    mTextCanvasGroup->SetAlpha(0);
    core::UGUIUtil::RefreshShader(GetObject(), true);
}

Task<> Narration_Blur::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto narration = currentScript.FindParamType("SA_14");
    if (!narration) co_return;
    const auto fields = Split(narration->param, SplitType::Comma);
    const std::string text = ReplaceString(fields.at(0));
    const bool isTyped = engine::ParseInt(fields.at(1)) == kTyped;

    // A veil left up by the line before stays, and only the old text fades out. Either way the
    // text group is at alpha 0 when the new text goes in, so the swap is not seen.
    if (mCanvasGroup->Alpha() != 0) {
        co_await engine::TweenFade(mTextCanvasGroup, 0, mTextFadeTime);
    } else {
        co_await FadeVeil(true);
    }

    story_text::Prepare(*mText, text);
    if (isTyped) {
        mTextCanvasGroup->SetAlpha(1);
        co_await story_text::Type(mText);
    } else {
        // Nothing types the text here, so its full length is made visible while the group is still
        // at alpha 0, and the fade alone reveals it.
        mText->SetVisibleTextLength(ui::TextEx::kAll);
        co_await engine::TweenFade(mTextCanvasGroup, 1, mTextFadeTime);
    }
    story_text::WriteBackLog(story_text::LogType::TYPE_C, text);
}

Task<> Narration_Blur::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await FadeVeil(false);
    // A text fade that is still running would write its own alpha over the 0 set next, so it is
    // finished first.
    engine::CompleteTweens(mTextCanvasGroup);
    mTextCanvasGroup->SetAlpha(0);
    mText->SetText("");
}

// Only the fade is awaited. The blur tween runs for the same mFadeTime and so ends along with it.
Task<> Narration_Blur::FadeVeil(bool shown) {
    engine::TweenMaterialFloat(*mBlurImg, mBlurImg->GetMaterial(), kBlurScale,
                               shown ? kFullBlur : 0, mFadeTime);
    co_await engine::TweenFade(mCanvasGroup, shown ? 1 : 0, mFadeTime);
}

}  // namespace quillmere::action
