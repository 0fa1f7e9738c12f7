/*
 * Writes lines of text on a page of their own and decides, row by row, whether the page is kept,
 * cleared or closed. StartEventCoroutine shows the page, takes a line from GetTextObj, and fades
 * or types it in. EndEventCoroutine looks at the next row to see what stays. Lines are pooled in
 * mTextObj, where an inactive object is a free one, so ResetAll returns the whole page to the pool
 * without destroying anything.
 */
#include "story/commands/text/typing_line.h"

#include "core/util/ugui_util.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/scene/schema.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

constexpr float kDimmedAlpha = 0.6f;

// An empty cell and a written 0 both choose the default.
bool IsZeroOrUnset(int cell) {
    return cell == 0 || cell == tables::kNotSetNumber;
}

Color ColourOf(const std::string& cell) {
    if (!classic::StoryEvent::IsUseData(cell)) return Color::Black();
    return UGUIUtil::HexToColor(cell);
}

}  // namespace

QM_COMPONENT(TypingLine_TextObj);

void TypingLine_TextObj::OnCreate() {
    if (!text) text = GetComponent<ui::TextEx>();
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
}

void TypingLine_TextObj::ResetValue() {
    // Called directly so that both references are filled in before use, whether or not the engine
    // has run OnCreate yet. Running it twice is harmless, as it fills only what is missing.
    OnCreate();
    text->SetText("");
    text->SetVisibleTextLength(ui::TextEx::kAll);
    canvasGroup->SetAlpha(0);
    GetObject().SetActive(false);
}

QM_COMPONENT(TypingLine);

void TypingLine::Describe(Schema<TypingLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mFadeTime);
    QM_FIELD(mTextFadeTime);
    QM_FIELD(mTextObjPrefab);
    QM_FIELD(mTextObjParent);
    QM_FIELD(mGrayImg);
    QM_FIELD(mLayout);
}

Ref<TypingLine_TextObj> TypingLine::GetTextObj() {
    Ref<TypingLine_TextObj> line;
    for (const auto& candidate : mTextObj) {
        if (candidate && !candidate->GetObject().IsActiveSelf()) {
            line = candidate;
            break;
        }
    }
    if (!line) {
        line = mTextObjPrefab->Clone(&mTextObjParent->GetObject())
                   ->GetOrAddComponent<TypingLine_TextObj>();
        mTextObj.push_back(line);
    }
    line->ResetValue();
    // A reused line may sit above lines already shown; as last sibling it comes below them in the
    // layout.
    line->GetObject().SetAsLastSibling();
    // ResetValue leaves the object inactive, so it is activated afterwards. Its alpha is still 0,
    // and the caller brings it into view.
    line->GetObject().SetActive(true);
    return line;
}

int TypingLine::ShownLines() const {
    return static_cast<int>(std::ranges::count_if(
        mTextObj, [](const auto& line) { return line && line->GetObject().IsActiveSelf(); }));
}

void TypingLine::ResetAll() {
    for (const auto& line : mTextObj) {
        if (line) line->ResetValue();
    }
}

Task<> TypingLine::StartEventCoroutine(ScriptRow row) {
    // The end of an earlier row may have faded the whole page to 0. Any fade still running is
    // stopped first, or it could pull the alpha down again after it is set to 1.
    KillTweens(mTextObjParent);
    mTextObjParent->SetAlpha(1);
    if (row->Int_1 == 1) co_await TweenFade(mGrayImg, kDimmedAlpha, mFadeTime);

    const Ref<TypingLine_TextObj> line = GetTextObj();
    // 0 or unset centres and 1 aligns to the upper left. Other values leave the alignment as it
    // was. The layout's setting moves the whole page, the text's only this line.
    if (IsZeroOrUnset(row->Int_3) || row->Int_3 == 1) {
        const Alignment alignment =
            row->Int_3 == 1 ? Alignment::UpperLeft : Alignment::MiddleCenter;
        mLayout->SetChildAlignment(alignment);
        line->text->SetAlignment(alignment);
    }
    line->text->SetColor(ColourOf(row->String_2));
    const std::string text = Scene_Story::ReplaceString(row->String_1);
    line->text->SetText(text);

    if (IsZeroOrUnset(row->Int_2)) {
        line->text->SetVisibleTextLength(ui::TextEx::kAll);
        TweenFade(line->canvasGroup, 1, mTextFadeTime);
        // The fade is started without being awaited, so a wait of the same length holds the row
        // until the line is visible.
        co_await Seconds(mTextFadeTime);
    } else if (row->Int_2 == 1) {
        // Typing changes only how many characters show, so the reset line must be made opaque
        // first.
        line->canvasGroup->SetAlpha(1);
        co_await line->text->AnimateType(*classic::StoryData::TypingSecond);
    }
    co_await mNote.Open(row->Note);
    classic::AddToBackLog(classic::PopupBackLog::LogType::TYPE_C, {.script = text});
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> TypingLine::EndEventCoroutine(ScriptRow nextRow) {
    co_await mNote.Close();
    if (GetObjectType(nextRow->ActionType) == Enums::eStoryObjectType::A008) {
        if (nextRow->Int_1 != 1) TweenFade(mGrayImg, 0, mTextFadeTime);
        // Both rows have a say: this row's Int_3 and the next row's Int_4 must be set and not 0.
        // With 1 and 1 the next line joins the page; a centred line, whose Int_3 is 0 or unset,
        // always has its page cleared.
        const bool keepsLines =
            !IsZeroOrUnset(mCurrentScriptTable->Int_3) && !IsZeroOrUnset(nextRow->Int_4);
        if (!keepsLines) {
            TweenFade(mTextObjParent, 0, mTextFadeTime);
            co_await Seconds(mTextFadeTime);
            ResetAll();
        }
    } else {
        TweenFade(mGrayImg, 0, mFadeTime);
        TweenFade(mTextObjParent, 0, mFadeTime);
        co_await Seconds(mFadeTime);
        // Makes the end value exact, even if the fade has not taken its last step when the wait
        // ends.
        mGrayImg->SetAlpha(0);
        ResetAll();
        mOffGo = true;
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
