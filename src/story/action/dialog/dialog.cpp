/*
 * Plays the dialogue lines of a chapter: who is on stage, where the camera looks, and which text
 * box, overlay, note or choice appears. StartAction takes a line through these in a fixed order,
 * and EndAction clears the stage. The skip methods follow the same rules but change the shared
 * Data_Game record and reset the camera without playing anything, and Restore rebuilds the stage
 * from such a record. The playing and skipping paths must therefore agree on what a line leaves
 * behind. mRecentPlayNode, set by both, reveals when the story has moved to another node.
 */
#include "story/action/dialog/dialog.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "story/action/characters/data_character.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/dialog/explanatory_notes.h"
#include "story/action/dialog/text_box_dialog_character.h"
#include "story/action/dialog/text_box_dialog_normal.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/narration/narrations.h"
#include "story/action/stage/camera_game.h"
#include "story/action/texts/screen_texts.h"

namespace quillmere::action {
namespace {

using engine::ParseFloat;
using engine::ParseInt;
using engine::Task;
using GameUtility::Split;
using GameUtility::ValueOf;

constexpr char kTextBox[] = "SA_0";
constexpr char kEnter[] = "SA_1";
constexpr char kLeave[] = "SA_2";
constexpr char kExpression[] = "SA_3";
constexpr char kChoices[] = "SA_5";
constexpr char kNarration[] = "SA_8";
constexpr char kBubble[] = "SA_9";
constexpr char kCameraOn[] = "SA_22";
constexpr char kCameraBack[] = "SA_23";
constexpr char kNote[] = "SA_41";

// Positions within "SA_0". The last two are read only when kHasPortrait is true, so a line without
// a portrait may leave them out.
enum TextBoxField { kText, kBoxState, kTalker, kName, kHasPortrait, kPortraitSide, kPortraitSkins };

constexpr float kCameraResetSeconds = 0.6f;

// Returned by reference, so that the helpers below edit the shared record itself and not a copy.
Data_Game& PlayState() {
    return GameAdmin::Instance().mGameData;
}

// A missing or empty parameter gives an empty list, so callers can loop over the result without
// checking for the parameter first.
std::vector<std::string> EntriesOf(const Script& line, std::string_view key) {
    const std::string value = ValueOf(line, key);
    return value.empty() ? std::vector<std::string>() : Split(value, SplitType::Slash);
}

std::string FirstField(std::string_view entry) {
    return Split(entry, SplitType::Comma).at(0);
}

/// The characters of a line's "SA_2". What is not a number names nobody.
std::vector<int> Leavers(const Script& line) {
    std::vector<int> leavers;
    for (const std::string& entry : EntriesOf(line, kLeave)) {
        if (const auto idx = engine::TryParseInt(entry)) leavers.push_back(*idx);
    }
    return leavers;
}

// The delay is the fourth field of both camera parameters and may be left out: three fields give
// 0.
float DelayOf(const std::vector<std::string>& cameraFields) {
    return cameraFields.size() > 3 ? ParseFloat(cameraFields[3]) : 0;
}

// The skipping counterpart of RemoveDialogBox followed by CameraReset: the recorded box goes along
// with the camera's position.
void SkipCameraReset() {
    PlayState().DialogTextBoxInfo.clear();
    Camera_Game::Instance().CameraResetForSkip();
}

void SkipExits(const std::vector<int>& leavers) {
    for (const int idx : leavers) {
        // Passes over those who are not on record, including a character listed twice, so the log
        // names actual exits.
        if (!PlayState().BoxInCharacter.contains(idx)) continue;
        PlayState().RemoveCharacter(idx);
        Debug::Log(engine::Format("캐릭터 퇴장 {0}", idx));
    }
}

}  // namespace

QM_COMPONENT(Dialog);

void Dialog::Describe(engine::Schema<Dialog>& s) {
    QM_FIELD(mRespawnPos);
    QM_FIELD(mDialogNormal);
    QM_FIELD(mDialogCharacter);
    QM_FIELD(mDialogCanvas);
    QM_FIELD(mBoxes);
    QM_FIELD(mRiseOverChoices);
}

// Must run before a line is played: StartAction and EndAction go through mExplanatoryNotes and
// mOverlays without checking that they were found.
void Dialog::Init(const ActionInfo& info) {
    mRootCanvas = GetComponentInChildren<engine::CanvasGroup>();
    Action::Init(info);

    const GameAdmin& admin = GameAdmin::Instance();
    mOverlays.Find();
    mExplanatoryNotes = admin.GetAction<ExplanatoryNotes>(kNote);
    mChoiceController = engine::FindComponent<Choice_Controller>();

    mDialogCanvas->SetMode(engine::RenderMode::Camera);
    mDialogCanvas->SetWorldCamera(Camera_Game::Instance().mCamera);
    mDialogCanvas->SetSortingLayer("MainAction");
}

// Switches whether the canvas catches pointer input. It does not show or hide anything; the text
// boxes have their own active state.
void Dialog::Activate() {
    mRootCanvas->SetBlocksRaycasts(true);
}

void Dialog::Deactivate() {
    mRootCanvas->SetBlocksRaycasts(false);
}

// ---- Playing a line

Task<> Dialog::StartAction(Script currentScript) {
    // The order matters. What the previous line left open is closed first, then the cast is
    // settled before the camera moves, so a character who enters on this line is already in place
    // when the camera's target is worked out.
    co_await Action::StartAction(currentScript);
    co_await CloseNote();
    co_await mOverlays.End(currentScript);

    co_await UpdateCast(currentScript);
    co_await MoveCamera(currentScript);
    // Done before the text is shown, so that the box appears at its final height instead of
    // jumping when the choices come.
    RiseOverChoices(static_cast<bool>(currentScript.FindParamType(kChoices)));
    co_await ShowText(currentScript);
    if (currentScript.FindParamType(kNote)) co_await mExplanatoryNotes->StartAction(currentScript);

    // Updated after UpdateCast, because LeftBehind compares the old value with the current node.
    // Set earlier, the two would be equal and nobody from the previous node would leave.
    mRecentPlayNode = PlayState().Node();
    if (currentScript.FindParamType(kChoices)) {
        co_await mChoiceController->StartAction(currentScript);
    }
}

Task<> Dialog::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await CloseNote();
    RemoveDialogBox();
    co_await mOverlays.Close(nextScript);
    co_await ExitCharacter(mCharacterPos.Keys());
    co_await Camera_Game::Instance().CameraReset(kCameraResetSeconds, 0);
}

// Exits come before entrances, and expressions last, so that a line can bring in a character and
// change the expression of that same character.
Task<> Dialog::UpdateCast(Script line) {
    co_await ExitCharacter(Leavers(line));
    co_await ExitCharacter(LeftBehind(line, mCharacterPos.Keys()));

    // An entrance needs a clear stage: text box, overlays and camera are put back before the
    // newcomers are set. A line without entrances leaves all three alone here.
    if (const auto entries = EntriesOf(line, kEnter); !entries.empty()) {
        RemoveDialogBox();
        co_await mOverlays.Close(line);
        co_await Camera_Game::Instance().CameraReset(kCameraResetSeconds, 0);
        co_await SetCharacter(entries);
    }
    for (const std::string& entry : EntriesOf(line, kExpression)) ChangeExpression(entry);
}

// Finds those who must leave because the story has changed nodes. With 1, 2 and 3 present and a
// new node whose line enters 2, the result is 1 and 3. On the first line played, or within the
// same node, nobody is left behind.
std::vector<int> Dialog::LeftBehind(const Script& line, std::vector<int> present) const {
    if (!mRecentPlayNode || *mRecentPlayNode == PlayState().Node()) return {};
    for (const std::string& entry : EntriesOf(line, kEnter)) {
        std::erase(present, ParseInt(FirstField(entry)));
    }
    return present;
}

Task<> Dialog::MoveCamera(Script line) {
    Camera_Game& camera = Camera_Game::Instance();
    // The way back is handled before the new camera work, so a line with both returns first and
    // then moves to its target. Either one removes the text box before the camera starts.
    if (const auto back = line.FindParamType(kCameraBack)) {
        const auto fields = Split(back->param, SplitType::Comma);
        RemoveDialogBox();
        co_await camera.CameraReset(ParseFloat(fields.at(0)), DelayOf(fields));
    }
    if (const auto work = line.FindParamType(kCameraOn)) {
        const auto fields = Split(work->param, SplitType::Comma);
        RemoveDialogBox();
        co_await camera.CharacterCameraWorking(CameraType{ParseInt(fields.at(0))},
                                               ParseFloat(fields.at(1)), CameraTarget(fields.at(2)),
                                               DelayOf(fields));
    }
}

Task<> Dialog::ShowText(Script line) {
    if (const auto box = line.FindParamType(kTextBox)) {
        // An empty text sets mContinueNext instead of showing a box. The box of an earlier line is
        // not removed by this branch.
        if (FirstField(box->param).empty()) {
            GameAdmin::Instance().mContinueNext = true;
        } else {
            co_await SetDialogBox(box->param);
        }
    } else if (mOverlays.Shows(line)) {
        RemoveDialogBox();
        co_await mOverlays.Start(line);
    }
}

Task<> Dialog::CloseNote() {
    if (mExplanatoryNotes->IsUse()) co_await mExplanatoryNotes->CloseNotes();
}

// ---- The text boxes

Task<> Dialog::SetDialogBox(std::string dialogInfo) {
    const auto fields = Split(dialogInfo, SplitType::Comma);
    const std::string text = GameUtility::ReplaceString(fields.at(kText));
    // The raw parameter is recorded, not the replaced text, since Restore passes it through this
    // method again. While skipping, the record is left to SkipStartAction.
    if (!GameAdmin::Instance().IsSkiping && !text.empty()) {
        PlayState().DialogTextBoxInfo = dialogInfo;
    }

    const int talker = ParseInt(fields.at(kTalker));
    const std::string name = fields.at(kName).empty()
                                 ? GameUtility::GetCharacterFinalName(talker, {})
                                 : GameUtility::ReplaceString(fields[kName]);
    // Set before the box is awaited. StartAction runs the choices after the text, so the
    // controller then holds the name and colour of this line's speaker.
    mChoiceController->mBackLogName = name;
    mChoiceController->mBackLogNameColor = Data_Character::Instance().GetNameColor(talker);
    if (fields[kText].empty()) co_return;

    const TextBox_Base::TextBoxState state{ParseInt(fields[kBoxState])};
    // The two boxes take turns: the other one is reset before this one is filled, so that they are
    // not both on screen. The box with a portrait gets side and skins from the line, the plain one
    // gets the side that SideOf works out for the talker.
    if (engine::ParseBool(fields.at(kHasPortrait))) {
        if (mDialogNormal->IsActiveSelf()) mDialogNormal->ResetDialog();
        co_await mDialogCharacter->SetDialog(text, name, talker, state,
                                             {fields.at(kPortraitSide), fields.at(kPortraitSkins)});
    } else {
        if (mDialogCharacter->IsActiveSelf()) mDialogCharacter->ResetDialog();
        co_await mDialogNormal->SetDialog(text, name, talker, state,
                                          {std::to_string(SideOf(talker))});
    }
}

// Sets the height outright instead of adding to it, so repeated calls do not push the boxes
// further up, and a line without choices brings them back to 0.
void Dialog::RiseOverChoices(bool rise) {
    mBoxes->GetTransform().SetAnchoredPosition({0, rise ? mRiseOverChoices : 0});
}

void Dialog::RemoveDialogBox() {
    // During a skip the record already holds the box meant to be restored, so clearing the screen
    // must not wipe it.
    if (!GameAdmin::Instance().IsSkiping) PlayState().DialogTextBoxInfo.clear();
    if (mDialogNormal->IsActiveSelf()) mDialogNormal->ResetDialog();
    if (mDialogCharacter->IsActiveSelf()) mDialogCharacter->ResetDialog();
}

// ---- Skipping: only the play state changes

void Dialog::SkipStartAction(const Script& currentScript) {
    Action::SkipStartAction(currentScript);
    // Comes before mRecentPlayNode is updated, for the same reason as in StartAction: LeftBehind
    // needs the node of the previous line.
    SkipCast(currentScript);

    Data_Game& state = PlayState();
    mRecentPlayNode = state.Node();
    // Same order as MoveCamera. With both parameters in a line, the camera is reset and then the
    // new work is recorded, which is what remains.
    if (currentScript.FindParamType(kCameraBack)) SkipCameraReset();
    if (const auto work = currentScript.FindParamType(kCameraOn)) {
        state.DialogTextBoxInfo.clear();
        state.CharacterCameraInfo = work->param;
    }

    // Follows the camera steps, so a box on the same line survives their clearing. An empty text
    // keeps whatever is recorded, as ShowText leaves the box on screen; narration and bubbles
    // clear it, as they replace the box in play.
    if (const auto box = currentScript.FindParamType(kTextBox)) {
        if (!FirstField(box->param).empty()) state.DialogTextBoxInfo = box->param;
        GameUtility::DebugMsg("대화창 생성");
    } else if (currentScript.FindParamType(kNarration) || currentScript.FindParamType(kBubble)) {
        state.DialogTextBoxInfo.clear();
        GameUtility::DebugMsg("대화창 삭제");
    }
}

void Dialog::SkipCast(const Script& line) {
    Data_Game& state = PlayState();
    SkipExits(Leavers(line));
    // Those present are taken from the record and not from mCharacterPos, because a skipped
    // entrance puts nobody on stage. The keys are read after the line's own exits.
    SkipExits(LeftBehind(line, state.BoxInCharacter.Keys()));

    const auto entries = EntriesOf(line, kEnter);
    if (!entries.empty()) SkipCameraReset();
    for (const std::string& entry : entries) {
        const int idx = ParseInt(FirstField(entry));
        state.AddCharacter(idx, entry);
        Debug::Log(engine::Format("캐릭터 등장 {0}", idx));
    }
    // Has to follow the entrances: EditFaceInfoToSA3 alters a stored entry and does nothing for a
    // character without one.
    for (const std::string& entry : EntriesOf(line, kExpression)) state.EditFaceInfoToSA3(entry);
}

Task<> Dialog::Restore(const Data_Game& saved, const Script& startScript) {
    const std::string cameraOn = ValueOf(startScript, kCameraOn);
    const bool cutsToCharacter = engine::TryParseInt(Split(cameraOn, SplitType::Comma).at(0)) ==
                                 static_cast<int>(CameraType::CharacterCut);
    // Puts a saved character cut back at once, with no duration or delay, unless the start line
    // makes such a cut itself. A missing or non-numeric "SA_22" type counts as not cutting.
    if (saved.CameraType == CameraType::CharacterCut && !cutsToCharacter) {
        co_await Camera_Game::Instance().CharacterCameraWorking(CameraType::CharacterCut, 0,
                                                                saved.CharacterPosition, 0);
    }
    // When the start line belongs to another main action, the cast and the text box are not
    // rebuilt; the camera cut above is handled either way.
    if (startScript.mainAction != Info().ActionType) co_return;
    // The stored values are "SA_1" entries, so they go through the same SetCharacter as those of a
    // line. The box follows once the characters are set.
    co_await SetCharacter(saved.BoxInCharacter.Values());
    if (!saved.DialogTextBoxInfo.empty()) co_await SetDialogBox(saved.DialogTextBoxInfo);
}

// Leaves the record as EndAction leaves the stage: no text box, no characters, and the camera
// reset.
void Dialog::SkipEndAction(const Script&) {
    GameUtility::DebugMsg("대화창 삭제");
    GameUtility::DebugMsg("캐릭터 전체 퇴장");
    SkipCameraReset();
    PlayState().BoxInCharacter.clear();
}

}  // namespace quillmere::action
