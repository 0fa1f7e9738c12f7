/*
 * Lays a blurred backdrop over the stage, prints narration on it, and takes it down once a row of
 * another code follows. StartEventCoroutine raises the backdrop only for the first row of a run,
 * and EndEventCoroutine reads the next row to choose between clearing the words and clearing
 * everything. mIsUse carries that state from row to row. Backdrop and words have a canvas group
 * each, so either can fade while the other stands.
 */
#include "story/commands/narration/blur_narration_line.h"

#include "core/util/ugui_util.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/skin.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

QM_COMPONENT(BlurNarrationLine);

void BlurNarrationLine::Describe(Schema<BlurNarrationLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mGradationImg);
    QM_FIELD(mBlurImg);
    QM_FIELD(mText);
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mTextCanvasGroup);
    QM_FIELD(mFadeTime);
    QM_FIELD(mTextFadeTime);
}

void BlurNarrationLine::Initialize() {
    InsertImage();
    // The blur is animated on a clone, so the loaded material keeps its own values.
    const auto blur = Assets::Current().BuiltIn().Load<Material>("Material/OffsetBlur")->Clone();
    blur->SetFloat("Detail", 5);
    blur->SetFloat("_BlurScale", 0);
    mBlurImg->SetMaterial(blur);
    mCanvasGroup->SetAlpha(0);
    if (!mTextCanvasGroup) mTextCanvasGroup = mText->GetComponent<CanvasGroup>();
    mTextCanvasGroup->SetAlpha(0);
    UGUIUtil::RefreshShader(GetObject(), true);
}

void BlurNarrationLine::InsertImage() {
    Skin(mGradationImg, "text_gradation");
}

Task<> BlurNarrationLine::StartEventCoroutine(ScriptRow row) {
    // The flag is set before the fade is awaited, and its old value decides whether to fade at
    // all.
    if (!std::exchange(mIsUse, true)) co_await FadeBlur(true);
    // An unset cell counts as 0, which is Fade_Type.
    if (!IsUseData(row->Int_1)) row->Int_1 = 0;
    const std::string text = classic::Scene_Story::ReplaceString(row->String_1);
    co_await ShowText(text, TextAnimationType{row->Int_1});
    co_await mNote.Open(row->Note);
    classic::AddToBackLog(classic::PopupBackLog::LogType::TYPE_C, {.script = text});
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> BlurNarrationLine::ShowText(std::string text, TextAnimationType animation) {
    const bool types = animation == TextAnimationType::Typing_Type;
    // A number other than 0 or 1 prints nothing, yet the caller still opens the note and writes
    // the log.
    if (!types && animation != TextAnimationType::Fade_Type) co_return;
    mText->SetText(text);
    // The fade runs from here on. Typing goes on beside it, while the other kind waits for it
    // below.
    const Tween fade = TweenFade(mTextCanvasGroup, 1, mTextFadeTime);
    if (types) co_return co_await mText->AnimateType(*classic::StoryData::TypingSecond);
    mText->SetVisibleTextLength(ui::TextEx::kAll);
    co_await fade;
}

Task<> BlurNarrationLine::EndEventCoroutine(ScriptRow nextRow) {
    co_await mNote.Close();
    if (GetObjectType(nextRow->ActionType) == mCurrentStoryObjectType) {
        co_await TweenFade(mTextCanvasGroup, 0, mTextFadeTime);
    } else {
        co_await FadeBlur(false);
        // Only the outer group has faded so far. A text fade still under way is finished first, so
        // that it can't write over the 0.
        CompleteTweens(mTextCanvasGroup);
        mTextCanvasGroup->SetAlpha(0);
        mOffGo = true;
        mIsUse = false;
    }
    co_await Seconds(0.1f);
    mText->SetText("");
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// Starts two tweens of equal length and returns the alpha one, so waiting for it covers the blur
// as well.
Tween BlurNarrationLine::FadeBlur(bool shown) {
    TweenMaterialFloat(*this, mBlurImg->GetMaterial(), "_BlurScale", shown ? 3 : 0, mFadeTime);
    return TweenFade(mCanvasGroup, shown ? 1 : 0, mFadeTime);
}

}  // namespace quillmere::commands
