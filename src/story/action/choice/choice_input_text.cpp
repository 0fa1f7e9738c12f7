/*
 * Asks a question that is answered by typing and turns the text into one of two ordinary choices.
 * StartAction() fills the panel from "SA_37", opens it, waits for a press with text in the field,
 * and judges that text once. The verdict picks the "SA_5" entry handed to the button, whose
 * Select() is repeated until it goes through. EndAction() gives touch back and closes the panel.
 */
#include "story/action/choice/choice_input_text.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::Split;

constexpr char kOpenClip[] = "UseInfo_Name_Start";
constexpr char kCloseClip[] = "UseInfo_Name_End";
constexpr float kToastSeconds = 2;

/// The fields of "SA_37".
enum Field { kTitle = 0, kButton, kHint, kAnswers };

}  // namespace

QM_COMPONENT(Choice_InputTextType);

void Choice_InputTextType::Describe(engine::Schema<Choice_InputTextType>& s) {
    s.Base<Choice_Base>();
}

// Drops the press when the box is left, so a press made on a blank field does not count later,
// once text has been typed.
void Choice_InputTextType::BoxOut() {
    Choice_Base::BoxOut();
    mIsSelected = false;
}

QM_COMPONENT(Choice_InputText);

void Choice_InputText::Describe(engine::Schema<Choice_InputText>& s) {
    s.Base<Action>();
    QM_FIELD(mAnimation);
    QM_FIELD(mInputField);
    QM_FIELD(mTitleText);
    QM_FIELD(mBtnText);
    QM_FIELD(mPlaceholder);
    QM_FIELD(mChoice);
}

void Choice_InputText::Init(const ActionInfo& info) {
    Action::Init(info);
    mAnimation->SetActive(false);
}

bool Choice_InputText::IsAccepted(const std::string& answer) const {
    return std::ranges::find(answerList, answer) != answerList.end();
}

Task<> Choice_InputText::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto question = currentScript.FindParamType("SA_37");
    if (!question) co_return;

    const auto fields = Split(question->param, SplitType::Comma);
    const auto entries = Split(GameUtility::ValueOf(currentScript, "SA_5"), SplitType::Slash);
    // Checked before touch is turned off, so a malformed line throws with the touch state
    // unchanged. Fields past the fourth are ignored.
    if (fields.size() <= kAnswers || entries.size() < 2)
        throw std::runtime_error("A typed answer needs four fields and two choices.");

    GameAdmin::Instance().ChangeTouchState(false);
    mTitleText->SetText(GameUtility::ReplaceString(fields[kTitle]));
    mBtnText->SetText(GameUtility::ReplaceString(fields[kButton]));
    mPlaceholder->SetText(GameUtility::ReplaceString(fields[kHint]));
    mInputField->SetText("");
    // Percent signs part the accepted answers: "cat%dog" accepts either word.
    answerList = Split(fields[kAnswers], SplitType::Percent);
    mChoice->ResetChoice();

    mAnimation->SetActive(true);
    co_await mAnimation->PlayToEnd(kOpenClip);

    co_await AwaitPress(true);
    const std::string answer = mInputField->GetText();
    const bool right = IsAccepted(answer);
    GameUtility::DebugMsg((right ? "정답입니다. 입력한 정답 : " : "오답입니다. 입력한 정답 : ") +
                          answer);
    // Entry 0 is the right answer's and entry 1 the wrong one's; the index passed along matches
    // the entry.
    mChoice->SetChoice(right ? "0" : "1", entries[right ? 0 : 1]);
    // A refused answer stays judged: the next press sends the same choice again.
    while (true) {
        co_await mChoice->Select();
        if (mChoice->mSelectEnd) break;
        co_await AwaitPress(false);
    }
    co_await mChoice->Check_Toast(kToastSeconds);
}

// Trimming serves only the test for blanks. " cat " ends the wait but is then compared with its
// blanks, so it does not match "cat". Presses are turned on at each call because StartAction()
// comes back here after a Select() that did not go through.
Task<> Choice_InputText::AwaitPress(bool typed) {
    mChoice->TakePresses(true);
    while (!mChoice->mIsSelected || (typed && engine::Trim(mInputField->GetText()).empty())) {
        co_await engine::EndOfFrame();
    }
}

Task<> Choice_InputText::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    GameAdmin::Instance().ChangeTouchState(true);
    // The panel must stay active until the clip ends, or the closing would not be seen.
    co_await mAnimation->PlayToEnd(kCloseClip);
    mAnimation->SetActive(false);
}

}  // namespace quillmere::action
