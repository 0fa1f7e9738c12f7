/*
 * Plays a mini-game row from its start until its outcome has led on to another script. The line
 * clones the game from the row's template, lets SetGame read the outcomes and holds the row's end
 * in EndEvent. The game decides through Set_Progress, and End then has Report send the decision to
 * the server and start the script that the answer names. mProgressType ties these steps together:
 * it goes from None to an outcome, and to End once the server has answered. When the outcome
 * cannot be sent, GiveUp closes the game so that the reader can tap on.
 */
#include "story/commands/minigame/interaction_obj.h"

#include <cmath>

#include "core/debug.h"
#include "core/scene/ui_layer.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "popups/base_popup_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/minigame/interaction_explore.h"
#include "story/tables/calculator.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

// Doubles as the number of parts in one entry: path, factor and condition.
constexpr std::size_t kOutcomes = 3;

void SetTaps(bool on) {
    if (const auto taps = classic::TouchPanel::Instance()) taps->SetState(on);
}

bool IsZeroOrUnset(int cell) {
    return cell == 0 || cell == tables::kNotSetNumber;
}

}  // namespace

// Works in whole hundredths so that rounding carries into the seconds: 1234.567 becomes 123457 and
// reads "1,234.57". A negative value that rounds to nothing loses its sign, so -0.004 reads
// "0.00".
std::string TimeFigure(double seconds) {
    const bool negative = seconds < 0;
    const auto hundredths = static_cast<long long>(std::llround(std::abs(seconds) * 100));
    std::string whole = std::to_string(hundredths / 100);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, ",");
    const long long cents = hundredths % 100;
    return std::string(negative && hundredths > 0 ? "-" : "") + whole + "." +
           (cents < 10 ? "0" : "") + std::to_string(cents);
}

// Shows one child and hides the other; a template may lack either. Set_Life keeps both hidden
// until the try is judged.
void InteractionObj::Life::Set(bool success) const {
    if (m_Success) m_Success->SetActive(success);
    if (m_Failure) m_Failure->SetActive(!success);
}

void InteractionObj::Describe(Schema<InteractionObj>& s) {
    QM_FIELD(m_LifeParent);
    QM_FIELD(mAnimator);
    QM_FIELD(mInfoText);
    QM_FIELD(mTimeText);
    QM_FIELD(mSuccessCountText);
    QM_FIELD(mClockImg);
    QM_METHOD(TimeCheck);
    QM_METHOD(End);
    QM_METHOD(Set_Info);
}

// String_5 holds its entries in the order success, fail, time over, and further entries are
// ignored. An entry not in use leaves its Connect empty in a new game, which makes Report give up
// on that outcome.
Task<> InteractionObj::SetGame(ScriptRow row) {
    mProgressType = ProgressType::None;
    const auto entries = Split(row->String_5, "[/]");
    Connect* outcomes[kOutcomes] = {&mSuccess, &mFail, &mTimeOver};
    for (std::size_t i = 0; i < entries.size() && i < kOutcomes; ++i) {
        if (!IsUseData(entries[i])) continue;
        auto parts = Split(entries[i], "[,]");
        // An entry with a path alone gets an unset factor and condition here, so that parts[1] and
        // parts[2] exist for the lines below.
        parts.resize(kOutcomes, tables::kNotSet);
        *outcomes[i] = {.m_Path = parts[0], .m_Factor = parts[1], .m_Condition = parts[2]};
    }
    if (mInfoText && IsUseData(row->String_6)) mInfoText->SetText(row->String_6);
    co_await NextFrame();
}

bool InteractionObj::IsUseData(std::string_view cell) {
    return classic::StoryEvent::IsUseData(cell);
}

// Counts down by frame time and stops as soon as an outcome is decided. The last step may
// overshoot: 0.01 left and a frame of 0.016 shows "-0.01", which the tap and timing games replace
// with "0.00" in their overrides.
Task<> InteractionObj::PlayTimeCheckCoroutine() {
    float remaining = mPlayTime;
    while (remaining > 0 && mProgressType == ProgressType::None) {
        remaining -= GetTime().delta;
        if (mTimeText) mTimeText->SetText(TimeFigure(remaining));
        co_await EndOfFrame();
    }
}

void InteractionObj::Set_Info(std::string text) {
    if (mInfoText && !text.empty()) mInfoText->SetText(text);
}

void InteractionObj::Set_Time(bool active) {
    if (mTimeText) mTimeText->GetObject().SetActive(active);
    if (mClockImg) mClockImg->GetObject().SetActive(active);
}

// Expects the marks to be named "1", "2" and so on up to the number of children, and passes over a
// missing name. Needs mLife to be set first: with mLife 2 and three marks, the third is hidden.
void InteractionObj::Set_Life() {
    if (!m_LifeParent) return;
    m_LifeList.clear();
    for (int k = 1; k <= m_LifeParent->ChildCount(); ++k) {
        const Ref<Object> mark = m_LifeParent->Find(std::to_string(k));
        if (!mark) continue;
        m_LifeList.push_back({mark, mark->Find("Success"), mark->Find("Fail")});
    }
    for (std::size_t i = 0; i < m_LifeList.size(); ++i) {
        const Life& life = m_LifeList[i];
        life.m_Obj->SetActive(static_cast<int>(i) < mLife);
        if (life.m_Success) life.m_Success->SetActive(false);
        if (life.m_Failure) life.m_Failure->SetActive(false);
    }
}

void InteractionObj::TimeCheck() {
    // A play time of 0 means no limit; counting it down would end the game at once. The handle
    // keeps a second call from running a second clock.
    if (mPlayTime == 0 || mTimeCheckCo) return;
    mTimeCheckCo = StartTask(PlayTimeCheckCoroutine());
}

// Stores the outcome together with its script path, which Report sends later as the target choice.
// None and End change the state alone and fire no animation.
void InteractionObj::Set_Progress(ProgressType type) {
    mProgressType = type;
    const auto fire = [this](const Connect& outcome, const std::string& trigger) {
        mEndXmlFileName = outcome.m_Path;
        if (mAnimator) {
            // The tap game speeds the animator up with its gauge, so the end animation needs its
            // normal speed back.
            mAnimator->SetSpeed(1);
            mAnimator->SetTrigger(trigger);
        }
    };
    switch (type) {
        case ProgressType::TimeOver: return fire(mTimeOver, "GameEndTimeOver");
        case ProgressType::Fail: return fire(mFail, "GameEndFail");
        case ProgressType::Success: return fire(mSuccess, "GameEndSuccess");
        default: return;
    }
}

// None and End both give null, so End and Report do nothing with a game that is undecided or
// already answered for.
const InteractionObj::Connect* InteractionObj::Decided() const {
    switch (mProgressType) {
        case ProgressType::Success: return &mSuccess;
        case ProgressType::Fail: return &mFail;
        case ProgressType::TimeOver: return &mTimeOver;
        default: return nullptr;
    }
}

std::string InteractionObj::Get_Factor() const {
    const Connect* decided = Decided();
    return decided && decided->IsSet() ? decided->m_Factor : tables::kNotSet;
}

void InteractionObj::End() {
    // An outcome that the row decided at once is also reported by the end animation.
    if (mReported || !Decided()) return;
    // Set before the report starts, so a second call while the server is still being asked sends
    // nothing.
    mReported = true;
    StartTask(Report(mProgressType));
}

Task<> InteractionObj::Report(ProgressType outcome) {
    const Connect* decided = Decided();
    if (!decided || !decided->IsSet()) {
        co_return GiveUp(Format("The mini-game row sets no outcome for {0}", EnumName(outcome)));
    }
    const auto& factors = tables::StoryFactorTableManager::Instance();
    const std::string equation = Get_Factor();
    // Built once, outside the loop, so a retry sends the same choice and factors as the first
    // attempt. Without an equation in the row, the present factor data goes along unchanged.
    const net::ChoiceRequest request{
        .action_type = Enums::ActionType::SAVE,
        .script_type = Enums::ChoiceType::NORMAL,
        .base_choice = Format("{0}_{1}", Scene_Story::mStoryInfo->StoryXmlName, EnumName(outcome)),
        .target_choice = mEndXmlFileName,
        .factor = IsUseData(equation) ? factors.ParseEquation(equation) : factors.GetFactorData(),
        .isPurchase = false,
        .price = 0,
        .choiceItemState = net::ChoiceState::Normal};
    while (true) {
        const auto answer = co_await net::NetworkStory::Instance().ChoiceAction(request, false);
        if (answer) {
            Scene_Story::mCurrentFactorData = equation;
            // The waits in EndEvent look for End, not for the outcome itself, so the row is held
            // until the server has taken the choice. It is set before the next script starts, so
            // that they find it there.
            mProgressType = ProgressType::End;
            Scene_Story::mSceneStory->StartStory(answer.value);
            co_return;
        }
        if (answer.IsAbandoned()) co_return;
        // The game would stay on screen for ever: the reader may send it again, or go on.
        using ui::TextTranslator;
        const auto question = popups::BasePopupManager::Instance().OpenBasicMesPopup(
            TextTranslator::Translate("{game_unsent}"), Enums::ButtonType::two, {}, {},
            TextTranslator::Translate("{retry}"), TextTranslator::Translate("{game_go_on}"));
        // Any reply but yes, or a popup that could not be opened, counts as going on without the
        // outcome.
        if (!question || co_await question->Answered() != core::PopupRespond::YES) {
            co_return GiveUp({});
        }
    }
}

// Call it last: through the line it destroys the object that this game sits on. mGivenUp also
// releases a row end that already waits in EndEvent. An empty reason logs nothing, as when the
// reader chose to go on.
void InteractionObj::GiveUp(std::string_view why) {
    if (!why.empty()) Debug::LogError(why);
    mGivenUp = true;
    SetTaps(true);
    // Nothing of the game may stay for the rows that follow, whichever of them ends this one.
    if (const auto line = GetComponentInParent<InteractionLine>()) {
        line->mNotUseAutoPlay = false;
        line->CloseGame();
    }
}

// ---- The line

void InteractionLine::Describe(Schema<InteractionLine>& s) {
    s.Base<StoryEvent>();
}

Task<> InteractionLine::StartEventCoroutine(ScriptRow row) {
    SetTaps(false);
    // Auto-play would end the row under the reader's hands.
    mNotUseAutoPlay = true;
    // A game still held from an earlier start is used again instead of being cloned twice.
    if (!m_InteractionObj) {
        const Ref<Object> original = session::AssetManager::Instance().getTemplate(row->String_1);
        m_InteractionObj =
            original ? original->Clone(&GetObject())->GetComponent<InteractionObj>() : nullptr;
    }
    // Reached when the template is missing or has no InteractionObj on its root. Taps and
    // auto-play are given back, and the row runs as a plain story event.
    if (!m_InteractionObj) {
        Debug::LogErrorFormat("No mini-game {0} for the row", row->String_1);
        mNotUseAutoPlay = false;
        SetTaps(true);
        co_return co_await StoryEvent::StartEventCoroutine(row);
    }
    UGUIUtil::RefreshShader(m_InteractionObj->GetObject(), true);
    co_await m_InteractionObj->SetGame(row);
    if (IsUseData(row->String_9)) {
        // The tip runs beside the game and is not waited for; the flag tells CloseGame to end it.
        mTipShown = true;
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    }
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> InteractionLine::EndEventCoroutine(ScriptRow nextRow) {
    // A skip or a leaving reader ends the row without waiting for an outcome.
    const bool isLeft = GetObjectType(nextRow->ActionType) == Enums::eStoryObjectType::NONE;
    // The local reference keeps hold of the game during the wait, as GiveUp may clear the member
    // meanwhile.
    if (const Ref<InteractionObj> game = m_InteractionObj; game && !isLeft) {
        co_await game->EndEvent();
    }
    CloseGame();
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// May run twice for one row, from GiveUp and again at the row's end: the exchanges leave nothing
// for the second call to end or destroy.
void InteractionLine::CloseGame() {
    if (std::exchange(mTipShown, false)) classic::ChoiceTip::Instance().End();
    if (const Ref<InteractionObj> game = std::exchange(m_InteractionObj, nullptr)) {
        game->GetObject().SetActive(false);
        game->GetObject().Destroy();
    }
    SetTaps(true);
}

QM_COMPONENT(InteractionTimingLine);
void InteractionTimingLine::Describe(Schema<InteractionTimingLine>& s) {
    s.Base<InteractionLine>();
}

QM_COMPONENT(InteractionTapLine);
void InteractionTapLine::Describe(Schema<InteractionTapLine>& s) {
    s.Base<InteractionLine>();
}

QM_COMPONENT(InteractionExploreLine);
void InteractionExploreLine::Describe(Schema<InteractionExploreLine>& s) {
    s.Base<InteractionLine>();
}

Task<> InteractionExploreLine::StartEventCoroutine(ScriptRow row) {
    SetTaps(false);
    const bool counts = !IsZeroOrUnset(row->Int_2);
    // The flag lets the row's count through on the first start of this line, so that starting it
    // again does not hand out new tries. A count of 0 or unset means that tries are not limited.
    if (counts && !std::exchange(m_Initialize, true)) {
        classic::StoryData::SetInteractionGameFactor(row->Int_2);
    }
    co_await InteractionLine::StartEventCoroutine(row);
    const Ref<InteractionObj> game = m_InteractionObj;
    if (!game) co_return;
    const auto& success = game->mSuccess_();
    // Checked after the base has started the row, since the outcomes are read in SetGame. Having
    // no tries left comes before a met success condition: with both true, the game fails.
    if (counts && classic::StoryData::InteractionGameFactor() == 0) {
        game->Set_Progress(InteractionObj::ProgressType::Fail);
        game->End();
    } else if (success.IsSet() && IsUseData(success.m_Condition) &&
               tables::Calculator::Calculate(success.m_Condition)) {
        game->Set_Progress(InteractionObj::ProgressType::Success);
        game->End();
    }
}

Task<> InteractionExploreLine::EndEventCoroutine(ScriptRow nextRow) {
    // The answer that ends the row may have come in this very frame.
    if (const auto explore = dynamic_cast<InteractionExplore*>(m_InteractionObj.Get())) {
        // Must come before the base call, which closes the game and clears the reference.
        explore->SettleTry();
    }
    co_await InteractionLine::EndEventCoroutine(nextRow);
    SetTaps(true);
}

}  // namespace quillmere::commands
