/*
 * Asks the reader to type an answer and sends them down one of two ways. The start fills the box,
 * binds the row's ways to `mClickAction`, plays the opening clip and then sets `mOpen`. A press
 * runs from `BoxIn` through `FillGauge` to `YesBtn`, which judges the text and leaves the move to
 * `LoadXml`: a main story asks the server through `Send`, a side story starts its target directly.
 * `mOpen` and `mSending` turn away presses outside that window.
 */
#include "story/commands/choice/input_text_line.h"

#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/skin.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/text/text_ex.h"
#include "ui/widgets/press_gauges.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using session::CacheDataManager;
using tables::kNotSet;

namespace {

constexpr std::size_t kWayFields = 5;

/// A way's cell, with the fields that it lacks unset.
std::vector<std::string> WayOf(const std::vector<std::string>& ways, std::size_t index) {
    // Callers read fields 0 and 4 without a check, so at least five must come back. A cell with
    // two fields keeps them and gains three of `kNotSet`; an index past the end gives five unset
    // ones. Extra fields stay.
    auto fields = index < ways.size() ? Split(ways[index], classic::StoryData::mComma)
                                      : std::vector<std::string>{};
    if (fields.size() < kWayFields) {
        Debug::LogErrorFormat("InputTextLine : way {0} needs five fields ({1})", index,
                              index < ways.size() ? ways[index] : "");
        fields.resize(kWayFields, kNotSet);
    }
    return fields;
}

Color ColorOf(std::string_view name) {
    return tables::UITableManager::Instance().Get_Color("InputTextLine", name);
}

}  // namespace

QM_COMPONENT(InputTextLine);

void InputTextLine::Describe(Schema<InputTextLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mAnimation);
    QM_FIELD(mBg);
    QM_FIELD(mRightGauge);
    QM_FIELD(mLeftGauge);
    QM_FIELD(mYesBtn);
    QM_FIELD(mYesBtnText);
    QM_FIELD(mPlaceHolder);
    QM_FIELD(mTitle);
    QM_FIELD(mInputField);
    QM_FIELD(mCanvasgroup);
    QM_METHOD(PlayTypingAnimation);
    QM_METHOD(BoxIn);
    QM_METHOD(BoxOut);
}

void InputTextLine::Initialize() {
    mCanvasgroup->SetAlpha(0);
    InsertImage();
    ResetGuage();
}

void InputTextLine::InsertImage() {
    Skin(mBg, "txt_pu_box");
    Skin(mRightGauge, "btn_talk_a_s2");
    Skin(mLeftGauge, "btn_talk_a_s1");
    Skin(mYesBtn, "btn_talk_a");
    Skin(mInputField->GetComponent<Image>(), "btn_name");
    mTitle->SetColor(ColorOf("Text"));
    mPlaceHolder->SetColor(ColorOf("Placeholder"));
    mInputField->TextComponent()->SetColor(ColorOf("TitleText"));
    mYesBtnText->SetColor(ColorOf("BtnText"));
}

void InputTextLine::ResetGuage() {
    ui::SetUpPressGauges(mLeftGauge, mRightGauge);
}

void InputTextLine::EmptyGauges() {
    ui::FillPressGauges(mLeftGauge, mRightGauge, 0);
}

void InputTextLine::InputAnswer(const std::string& answer) {
    answerList = Split(answer, classic::StoryData::mSlash);
}

Task<> InputTextLine::StartEventCoroutine(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(false);
    mNotUseAutoPlay = true;
    // Both flags are cleared before the clip, so a press during the entrance is turned away and
    // nothing is carried over from an earlier row.
    mOpen = mSending = false;
    mInputField->SetTextWithoutNotify("");
    // Only stored here. `PlayTypingAnimation` puts it on screen when the start clip calls it, so
    // it must be set before that clip plays.
    mTitleText = row->String_1;
    mYesBtnText->SetText(row->String_2);
    mPlaceHolder->SetText(IsUseData(row->String_5) ? row->String_5 : "");
    InputAnswer(row->String_3);
    // The cell is captured by value, so the action does not depend on the local `row` staying
    // alive.
    mClickAction = [this, ways = row->String_4] { YesBtn(ways); };
    co_await mAnimation->PlayToEnd("InputTextLine_Start");
    mOpen = true;
    co_await StoryEvent::StartEventCoroutine(row);
}

void InputTextLine::YesBtn(const std::string& string_4) {
    if (!mOpen || mSending) return;
    const auto ways = Split(string_4, classic::StoryData::mSlash);
    trueWay = WayOf(ways, 0);
    falseWay = WayOf(ways, 1);
    const std::string answer = mInputField->GetText();
    // Blank input takes neither way: no toast is stored and no request goes out, and the reader
    // can type again.
    if (IsBlank(answer)) return;

    // The match is exact, so letter case and surrounding blanks count. With the answers "sea" and
    // "ocean", typing "Sea" takes the wrong way.
    const bool right = std::ranges::find(answerList, answer) != answerList.end();
    Debug::LogFormat(right ? "정답입니다. 입력한 정답 : {0}" : "오답입니다. 입력한 정답 : {0}",
                     answer);
    // Stored before `LoadXml`, which may start another story at once. An unset field leaves the
    // message already held there as it is.
    if (const std::string& toast = (right ? trueWay : falseWay)[4]; toast != kNotSet) {
        classic::StoryToast::Instance().mSaveMsg = toast;
    }
    LoadXml(right);
}

// Field 0 of the chosen way is the target. Only the side story checks that it is set; the main
// story sends it to the server whatever it holds. Other story types do nothing here.
void InputTextLine::LoadXml(bool true_) {
    const std::string& target = (true_ ? trueWay : falseWay)[0];
    switch (Enums::StoryType{CacheDataManager::Instance().storyType}) {
        case Enums::StoryType::MAIN:
            // Raised before the task starts. `Send` lowers it again, so raising it afterwards
            // could leave the button blocked if the task had already run to its end.
            mSending = true;
            StartTask(Send(target, true_ ? 0 : 1));
            break;
        case Enums::StoryType::SIDE:
            if (!IsBlank(target) && target != kNotSet) {
                records::StoryInfo next;
                next.StoryXmlName = target;
                Scene_Story::mSceneStory->StartStory(next);
            }
            break;
        default: break;
    }
}

// `target` is taken by value because the task outlives the call, while the caller's reference
// points into `trueWay` or `falseWay`, which the next judged press overwrites.
Task<> InputTextLine::Send(std::string target, int way) {
    // `base_choice` joins the current story's name and the way, 0 for right and 1 for wrong: a
    // story named "ch3" gives "ch3_1" after a wrong answer.
    const net::ChoiceRequest request{
        .action_type = Enums::ActionType::SAVE,
        .script_type = Enums::ChoiceType::NORMAL,
        .base_choice = Format("{0}_{1}", Scene_Story::mStoryInfo->StoryXmlName, way),
        .target_choice = target,
        .factor = tables::StoryFactorTableManager::Instance().GetFactorData()};
    const auto answer = co_await net::NetworkStory::Instance().Choice(request);
    // A refusal has been shown; the reader may press again.
    mSending = false;
    // An answer that names no story changes nothing: the box stays, and the button works again.
    if (answer && !IsBlank(answer.value.StoryXmlName)) {
        Scene_Story::mSceneStory->StartStory(answer.value);
    }
}

Task<> InputTextLine::EndEventCoroutine(ScriptRow nextRow) {
    mOpen = false;
    co_await mAnimation->PlayToEnd("InputTextLine_End");
    // The typing task was started on `mSceneStory`, not on this object, so it is stopped through
    // its handle. Stopping it before the title is emptied keeps it from working on the cleared
    // text.
    mTyping.Stop();
    mTitle->SetText("");
    mTitleText.clear();
    classic::TouchPanel::Instance()->SetState(true);
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

void InputTextLine::PlayTypingAnimation() {
    mTitle->SetText(mTitleText);
    // The whole text is set first and then hidden, so that the typing only has to raise the
    // visible length.
    mTitle->SetVisibleTextLength(0);
    mTyping =
        Scene_Story::mSceneStory->StartTask(mTitle->AnimateType(*classic::StoryData::TypingSecond));
}

void InputTextLine::BoxIn() {
    // A second press replaces the fill under way, so at most one runs.
    mFill.Stop();
    mFill = StartTask(FillGauge());
}

void InputTextLine::BoxOut() {
    mFill.Stop();
    EmptyGauges();
}

// The gauge takes no time to fill, so the press itself is the click.
Task<> InputTextLine::FillGauge() {
    EmptyGauges();
    // Empty until the first row has started, so an earlier press does nothing.
    if (mClickAction) mClickAction();
    co_return;
}

}  // namespace quillmere::commands
