/*
 * Plays a phone call on the stage: it rings, talks, offers answers and hangs up.
 * StartEventCoroutine branches on the row's code, C004 for an outgoing call, C005 for an incoming
 * one and C007 for the talk, while mCallScreenState tells the next row which animator trigger
 * leads on from here. mTextCoroutine holds the running ring or timer. EndEventCoroutine closes
 * open answers first, and hangs up only when the next row is no call row, so face, boxes and clock
 * last through a whole call.
 */
#include "story/commands/phone/call_screen_line.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/user/character_server_table.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/choice/text_box_choice.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "story/tables/managers/ui_type_manager.h"
#include "ui/text/korean.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::CharacterTableManager;
using tables::ScriptTable;
using Code = Enums::eStoryObjectType;
using LogType = classic::PopupBackLog::LogType;

namespace {

// A round has four steps, so it lasts 1.4 seconds: 4.2 for the three outgoing rounds, 14 for the
// ten incoming ones.
constexpr float kRingStep = 0.35f;
constexpr int kOutgoingRounds = 3;
constexpr int kIncomingRounds = 10;
// Stands for "nobody has spoken yet" in prevPos. It is no index into mBox, so it must be tested
// before prevPos is used as one.
constexpr int kNoBox = 999;
constexpr float kBackToTalk = 0.15f;

// Rows of these codes keep the phone up. One of another code makes EndEventCoroutine hang up.
bool IsCallCode(Code code) {
    return code == Code::C004 || code == Code::C005 || code == Code::C007;
}

std::string Replaced(const std::string& cell) {
    return classic::StoryEvent::IsUseData(cell) ? Scene_Story::ReplaceString(cell) : "";
}

}  // namespace

// ---- CallScreenTextBox

QM_COMPONENT(CallScreenTextBox);

void CallScreenTextBox::Describe(Schema<CallScreenTextBox>& s) {
    QM_FIELD(mNameGo);
    QM_FIELD(mTextBox);
    QM_FIELD(mNameDeco);
    QM_FIELD(mGrayTextBox);
    QM_FIELD(mName);
    QM_FIELD(mText);
    QM_FIELD(mAnim);
    QM_FIELD(mGrayColor);
}

void CallScreenTextBox::Initialize() {
    InsertImage();
    // A skin without this sprite would otherwise leave an empty image beside the name.
    mNameDeco->SetActive(mNameDeco->GetSprite() != nullptr);
    mText->SetColor(tables::UITableManager::Instance().Get_Color("TextBox", "ScriptText"));
    DeleteText();
}

void CallScreenTextBox::InsertImage() {
    Skin(mNameDeco, "c_talk_box_deco");
    Skin(mTextBox, "c_talk_box1");
    Skin(mGrayTextBox, "c_talk_box1");
}

void CallScreenTextBox::DeleteText() {
    mName->SetText(" ");
    mText->SetText(" ");
}

void CallScreenTextBox::DeleteImage() {
    for (const Ref<Image>& image : {mNameDeco, mTextBox, mGrayTextBox}) image->SetSprite(nullptr);
}

// Called whenever the boxes are put away, so each comes back with the gray it started with.
void CallScreenTextBox::ResetGrayAlpha() {
    mGrayTextBox->SetColor(mGrayColor);
}

void CallScreenTextBox::ShowName(const std::string& name, Color color) {
    mNameGo->SetActive(true);
    mName->SetText(name);
    mNameDeco->SetColor(color);
    mName->SetColor(color);
}

// Sets the name plate and returns the name shown, which the caller keeps for the back log. An
// empty result means that no name is known.
std::string CallScreenTextBox::SetTextSetting(const ScriptTable& row) {
    // No character is given here, so the name can only come from String_2, and without one the
    // plate is hidden.
    if (row.Int_1 <= 0) {
        if (!classic::StoryEvent::IsUseData(row.String_2)) {
            mNameGo->SetActive(false);
            return "";
        }
        const std::string name = Scene_Story::ReplaceString(row.String_2);
        ShowName(name, tables::UITableManager::Instance().Get_Color("TextBox", "NameText"));
        return name;
    }
    const auto info = CharacterTableManager::Instance().GetCharacterInfo(row.Int_1);
    if (!info) LogError(Format("CallScreenLine : there is no character {0}", row.Int_1));
    // A name written in the row wins over the character's own. With neither, the plate shows an
    // empty name.
    const std::string shown = classic::StoryEvent::IsUseData(row.String_2) || !info
                                  ? Replaced(row.String_2)
                                  : Scene_Story::ReplaceString(info->GetCharacterFullName());
    // Falls back to the common name color when the character is unknown or has no color.
    const Color color =
        (info ? info->NameColor() : std::nullopt)
            .value_or(tables::UITableManager::Instance().Get_Color("TextBox", "NameText"));
    ShowName(shown, color);
    return shown;
}

// Names are filled in before the Korean particles are chosen, because a particle depends on the
// last sound of the word before it.
Task<> CallScreenTextBox::StartEvent(std::string text) {
    if (IsBlank(text)) co_return;
    // An unset line reads as the empty text: the box is emptied, not left with the last words.
    mText->SetText(ui::Korean::ReplaceJosa(Scene_Story::ReplaceString(text)));
    // A text that isn't active has its words already and skips the typing, so the call doesn't
    // wait on it.
    if (mText->IsActive()) co_await mText->AnimateType(*classic::StoryData::TypingSecond);
}

// ---- CallScreenLine

QM_COMPONENT(CallScreenLine);

void CallScreenLine::Describe(Schema<CallScreenLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mCallScreenBg);
    QM_FIELD(mFaceImg);
    QM_FIELD(mFaceCircleImg);
    QM_FIELD(mFaceAniImg);
    QM_FIELD(mPhoneTopBar);
    QM_FIELD(mCallYes);
    QM_FIELD(mCallNo);
    QM_FIELD(mBox);
    QM_FIELD(mChoiceBox);
    QM_FIELD(mTextBoxChoices);
    QM_FIELD(mCallText);
    QM_FIELD(mTimeText);
    QM_FIELD(mAnim);
    QM_FIELD(mChoiceLine);
    QM_FIELD(mChoiceAnimationInterval);
    QM_FIELD(mHint);
}

// The talk boxes are only switched off here, and each is set up when it first comes in. The
// question's box is set up at once, since AskDuringCall only switches it on.
void CallScreenLine::Initialize() {
    InsertImage();
    for (const Ref<CallScreenTextBox>& box : mBox) box->SetActive(false);
    mChoiceBox->SetActive(false);
    mChoiceBox->Initialize();
    const int title = session::CacheDataManager::Instance().seqTitle;
    const std::string kind = tables::UITypeManager::Instance().GetChoiceParticleType(title);
    // The burst depends on the title's kind. Without a template mChoiceParticle stays empty, so
    // each use has to test it.
    if (const Ref<Object> particle = Assets::FindTemplate(Format("NormalChoice_{0}", kind))) {
        mChoiceParticle = particle->Clone(mChoiceLine);
        mChoiceParticle->SetActive(false);
    }
    // The timer counts from here until a row restarts it.
    mStartTime = GetTime().realNow;
}

void CallScreenLine::InsertImage() {
    Skin(mCallScreenBg, "phone_call_bg");
    Skin(mFaceCircleImg, "phone_call");
    Skin(mFaceAniImg, "phone_call_ani");
    Skin(mPhoneTopBar, "phone_top_bar");
    Skin(mCallYes->GetComponent<Image>(), "btn_call_y");
    Skin(mCallNo->GetComponent<Image>(), "btn_call_n");
}

// Loads the face once per call. HangUp clears the sprite, which is what lets the next call load
// another.
void CallScreenLine::LoadFace(const ScriptTable& row) {
    if (mFaceImg->GetSprite()) return;
    // In a C007 row Int_1 is whoever speaks, which may not be the caller, so the caller stands in
    // Int_3.
    const int caller = GetObjectType(row.ActionType) == Code::C007 ? row.Int_3 : row.Int_1;
    const auto info = CharacterTableManager::Instance().GetCharacterInfo(caller);
    auto& assets = session::AssetManager::Instance();
    std::shared_ptr<Sprite> face;
    if (info && IsUseData(info->phoneFaceFileName))
        face = assets.getObject<Sprite>(info->phoneFaceFileName);
    // Covers an unknown caller, an unset file name and a sprite that isn't found.
    if (!face) face = assets.getObject<Sprite>("c0_phone_call");
    mFaceImg->SetSprite(face);
}

// Call it right after setting a trigger. The frame that passes first lets the animator leave its
// old state, whose finished time would otherwise end the wait at once.
Task<> CallScreenLine::AnimationDone() {
    do {
        co_await EndOfFrame();
    } while (mAnim->GetState().normalizedTime < 1);
}

Task<> CallScreenLine::StartEventCoroutine(ScriptRow row) {
    LoadFace(*row);
    // The phone fills the stage from bar to bar, so the offers would sit on its corner.
    classic::StoryUIManager::ShowVipIndicator(false);
    switch (GetObjectType(row->ActionType)) {
        case Code::C004:
            classic::TouchPanel::Instance()->SetState(true);
            mCallYes->SetInteractable(false);
            mCallNo->SetInteractable(false);
            mCallText->SetText("Outgoing Call");
            mCallScreenState = CallScreenState::Calling;
            mAnim->SetTrigger("A");
            co_await AnimationDone();
            mTextCoroutine = StartTask(OutcomingCall(kOutgoingRounds));
            // An outgoing call holds its row until the ringing is over, unlike an incoming one,
            // which goes on ringing after StartCall returns.
            co_await mTextCoroutine;
            Scene_Story::mAutoClick = true;
            break;
        case Code::C005: co_await StartCall(row); break;
        case Code::C007:
            // Both values go back together. pollElaspedTime ignores times below mElapsedSeconds,
            // so a new start time alone would leave the clock standing until it caught up.
            if (row->Int_4 == 1) {
                mElapsedSeconds = 0;
                mStartTime = GetTime().realNow;
            }
            // A ringing phone changes over to the talk, and one that isn't up opens straight into
            // it, keeping a timer that already runs. While Talking, neither trigger is set.
            if (mCallScreenState == CallScreenState::Calling) {
                mAnim->SetTrigger("AB");
                mTextCoroutine = StartTask(pollElaspedTime());
            } else if (mCallScreenState == CallScreenState::None) {
                mAnim->SetTrigger("B");
                if (!mTextCoroutine) mTextCoroutine = StartTask(pollElaspedTime());
            }
            co_await AnimationDone();
            // Answers in String_3 make the row a question. Without them, a used String_7 leaves
            // the words to the narrator's box, and the phone only stays up.
            if (IsUseData(row->String_3)) {
                co_await AskDuringCall(row);
            } else if (!IsUseData(row->String_7)) {
                co_await TalkDuringCall(row);
            }
            break;
        default: break;
    }
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> CallScreenLine::StartCall(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(false);
    mNotUseAutoPlay = true;
    for (const Ref<CallScreenTextBox>& box : mBox) box->SetActive(false);
    const auto targets = Split(row->String_4, classic::StoryData::mSlash);
    // Two scripts serve yes and no in that order. With a single one the whole cell belongs to yes,
    // and no can't be pressed.
    if (targets.size() >= 2) {
        Answer(mCallYes, targets[0], true);
        Answer(mCallNo, targets[1], true);
    } else {
        Answer(mCallYes, row->String_4, true);
        Answer(mCallNo, "", false);
    }
    mCallText->SetText("Incoming Call");
    mCallScreenState = CallScreenState::Calling;
    mAnim->SetTrigger("A");
    co_await AnimationDone();
    // Not awaited, so the buttons can be pressed while the label still rings.
    mTextCoroutine = StartTask(IncomingCall(kIncomingRounds));
}

void CallScreenLine::Answer(Ref<Button> button, const std::string& script, bool works) {
    // The same buttons serve each incoming call, and a listener left from the last one would start
    // its script as well.
    button->onClick.RemoveAllListeners();
    button->SetInteractable(works);
    if (!works) return;
    button->onClick.Add(*this, [this, script] {
        // One press is enough: a second would start the script over.
        mCallYes->SetInteractable(false);
        mCallNo->SetInteractable(false);
        Scene_Story::mSceneStory->StartStory(Scene_Story::ChangeStoryInfo(script, 0));
    });
}

// Clears the talk boxes, asks the question if there is one, then brings the answers in one by one.
// The order matters: the log is written after SetTextSetting has given the name, and the touch
// panel goes off only once the answers are in.
Task<> CallScreenLine::AskDuringCall(ScriptRow row) {
    mNotUseAutoPlay = true;
    mCallScreenState = CallScreenState::Choice;
    mAnim->SetTrigger("C1");
    for (const Ref<CallScreenTextBox>& box : mBox) {
        if (box->IsActiveSelf()) box->mAnim->Play("CallScreenLine_Talkbox_End");
    }
    // The boxes leave together, so one wait serves them all, and it passes even if none was
    // showing.
    co_await Seconds(mBox.at(0)->mAnim->Length("CallScreenLine_Talkbox_End"));
    for (const Ref<CallScreenTextBox>& box : mBox) {
        box->SetActive(false);
        box->ResetGrayAlpha();
    }
    // The boxes are off now, so the next talk must open one rather than shrink the last.
    prevPos = kNoBox;

    // Without a question the name of the last speaker is kept, and the answers are settled under
    // it.
    if (IsUseData(row->String_1)) mBackLogName = mChoiceBox->SetTextSetting(*row);
    const bool asks = IsUseData(row->String_1) && !IsBlank(row->String_1);
    mChoiceBox->SetActive(asks);
    if (asks) {
        mChoiceBox->mAnim->Play("CallScreenLine_Talkbox_Start");
        co_await Seconds(mChoiceBox->mAnim->Length("CallScreenLine_Talkbox_Start"));
        co_await mChoiceBox->StartEvent(row->String_1);
    }
    WriteBackLog(*row);

    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // An answer needs a text, a command and a button. Three texts with two commands and four
    // buttons offer two answers and log the rest.
    const std::size_t count = std::min({texts.size(), commands.size(), mTextBoxChoices.size()});
    if (count < texts.size()) {
        LogError(Format("CallScreenLine : row {0} has {1} answers, of which {2} can be offered",
                        row->idx, texts.size(), count));
    }
    bool hasHints = false;
    for (std::size_t i = 0; i < count; ++i) {
        mTextBoxChoices[i]->SetObject(static_cast<int>(i), texts[i], commands[i],
                                      row->Int_5 == 1 ? "1" : "0");
        // Half a clip between answers makes them overlap. The wait after the loop gives the last
        // one its other half.
        co_await Seconds(AnswerClipLength() / 2);
        // One answer with a hint is enough to show the sign for all.
        hasHints |= mTextBoxChoices[i]->mUseHint;
    }
    Debug::Log(Format("힌트 사용 여부 : {0}", hasHints));
    mHint->SetActive(hasHints);
    for (const auto& button : mTextBoxChoices) button->ChoiceBoxReset();
    if (IsUseData(row->String_9)) {
        // Runs on its own, so the answers don't wait for the tip. CloseAnswers ends it.
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    }
    co_await Seconds(AnswerClipLength() / 2);
    classic::TouchPanel::Instance()->SetState(false);
}

Task<> CallScreenLine::TalkDuringCall(ScriptRow row) {
    mCallScreenState = CallScreenState::Talking;
    // Only 1 picks the second box. Any other number, unset included, goes to the first.
    const int place = row->Int_2 == 1 ? 1 : 0;
    const Ref<CallScreenTextBox> box = mBox.at(place);
    // A speaker who goes on keeps the box as it is. When the talk moves from box 0 to box 1, box 0
    // shrinks while box 1 grows, or opens if it was off.
    if (prevPos != place) {
        if (prevPos != kNoBox && mBox.at(prevPos)->IsActiveSelf()) {
            mBox.at(prevPos)->mAnim->Play("CallScreenLine_Talkbox_SizeDown");
        }
        if (box->IsActiveSelf()) {
            box->mAnim->Play("CallScreenLine_Talkbox_SizeUp");
        } else {
            // Blanks the words before the box is switched on, so nothing old shows while it opens.
            box->Initialize();
            box->SetActive(true);
            box->mAnim->Play("CallScreenLine_Talkbox_Start");
        }
    }
    mBackLogName = box->SetTextSetting(*row);
    PlayVoice(*row);
    // The same wait holds in each case, also when the speaker stays and no clip plays.
    co_await Seconds(box->mAnim->Length("CallScreenLine_Talkbox_SizeUp"));
    co_await box->StartEvent(row->String_1);
    // Set only after the comparison above, which needs the last speaker's place.
    prevPos = place;
    WriteBackLog(*row);
    classic::TouchPanel::Instance()->SetState(true);
}

// Relies on mBackLogName, so SetTextSetting has to come first. The hero's lines get TYPE_A and
// those of others TYPE_B. A row with Int_1 at 0 or unset never counts as the hero's.
void CallScreenLine::WriteBackLog(const ScriptTable& row) const {
    const auto hero = CharacterTableManager::Instance().GetHeroServerTable();
    const bool isHero =
        row.Int_1 != 0 && IsUseData(row.Int_1) && hero && hero->Seq_character == row.Int_1;
    classic::AddToBackLog(isHero ? LogType::TYPE_A : LogType::TYPE_B,
                          {.script = Replaced(row.String_1),
                           .name = mBackLogName,
                           .nameColor = CharacterTableManager::Instance().GetNameColor(row.Int_1)});
}

// Reads the state the first button is in now and lets it stand for them all. There must be at
// least one button, or at() throws.
float CallScreenLine::AnswerClipLength() const {
    return mTextBoxChoices.at(0)->mAnimation->GetState().length;
}

Task<> CallScreenLine::EndEventCoroutine(ScriptRow nextRow) {
    // Must come before hanging up, since HangUp sets the state to None and the answers would stay
    // out.
    if (mCallScreenState == CallScreenState::Choice) co_await CloseAnswers(*nextRow);
    if (!IsCallCode(GetObjectType(nextRow->ActionType))) {
        co_await HangUp();
        classic::StoryUIManager::ShowVipIndicator(true);
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// mCurrentScriptTable is still the row that asked, and nextRow only decides where the phone goes
// from here.
Task<> CallScreenLine::CloseAnswers(const ScriptTable& nextRow) {
    if (IsUseData(mCurrentScriptTable->String_9)) classic::ChoiceTip::Instance().End();
    mHint->SetActive(false);
    // A burst that still shows starts over.
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    SettleAnswers(mTextBoxChoices, mBackLogName,
                  CharacterTableManager::Instance().GetNameColor(mCurrentScriptTable->Int_1),
                  mChoiceParticle);
    co_await Seconds(AnswerClipLength());
    co_await Seconds(mChoiceAnimationInterval);
    mChoiceBox->mAnim->Play("CallScreenLine_Talkbox_End");
    // More talk brings the phone back to its talking pose after a short pause. For another code
    // the state is None, from which a C007 row would open the phone with "B".
    if (GetObjectType(nextRow.ActionType) == Code::C007) {
        co_await Seconds(kBackToTalk);
        mAnim->SetTrigger("C2");
        mCallScreenState = CallScreenState::Talking;
    } else {
        mCallScreenState = CallScreenState::None;
    }
    // The burst and the question go only after the waits above, so their clips can be seen.
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    mChoiceBox->SetActive(false);
    mChoiceBox->DeleteText();
    PutAwayAnswers(mTextBoxChoices);
    classic::TouchPanel::Instance()->SetState(true);
}

// Puts back what one call leaves behind, after the closing clip so that nothing vanishes while the
// phone is in view.
Task<> CallScreenLine::HangUp() {
    mAnim->SetTrigger("END");
    co_await AnimationDone();
    // An empty sprite is LoadFace's sign to load again.
    mFaceImg->SetSprite(nullptr);
    for (const Ref<CallScreenTextBox>& box : mBox) {
        box->SetActive(false);
        box->ResetGrayAlpha();
    }
    prevPos = kNoBox;
    if (mTextCoroutine) {
        // The timer has no end of its own and would go on writing the clock. The emptied handle
        // tells a later C007 row to start a new one.
        mTextCoroutine.Stop();
        mTextCoroutine = {};
        mTimeText->SetText("00:00");
    }
    classic::TouchPanel::Instance()->SetState(true);
    mCallScreenState = CallScreenState::None;
    mOffGo = true;
    mBackLogName.clear();
}

Task<> CallScreenLine::OutcomingCall(int count) {
    return Ring("Outgoing Call", count);
}

Task<> CallScreenLine::IncomingCall(int count) {
    return Ring("Incoming Call", count);
}

// The label is taken by value because the task outlives the call that made it, and a reference to
// the caller's temporary would dangle.
Task<> CallScreenLine::Ring(std::string label, int count) {
    for (int round = 0; round < count; ++round) {
        for (const char* dots : {"", ".", "..", "..."}) {
            mCallText->SetText(label + dots);
            co_await Seconds(kRingStep);
        }
    }
}

// Loops until HangUp stops it. Counting from mStartTime instead of adding up frames keeps the
// clock right when frames are slow.
Task<> CallScreenLine::pollElaspedTime() {
    while (true) {
        const double elapsed = GetTime().realNow - mStartTime;
        // 65.2 seconds are stored as 65 and shown as "01:05". The minutes wrap at 60, so 3665
        // seconds read "01:05" too.
        if (elapsed > mElapsedSeconds) {
            mElapsedSeconds = static_cast<int>(elapsed);
            mTimeText->SetText(
                Format("{0:D2}:{1:D2}", mElapsedSeconds / 60 % 60, mElapsedSeconds % 60));
        }
        co_await EndOfFrame();
    }
}

}  // namespace quillmere::commands
