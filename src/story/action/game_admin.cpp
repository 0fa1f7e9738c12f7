#include "story/action/game_admin.h"

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/action/data_game_storage.h"
#include "story/action/flow/node_controller.h"
#include "story/action/game_utility.h"
#include "story/action/stage/background_controller.h"
#include "story/action/stage/fade_mask.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/classic/refetch.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

using engine::Task;
using session::CacheDataManager;

constexpr float kSkipFadeSeconds = 0.7f;
constexpr float kSkipTimeScale = 100;

bool IsBreakPoint(const ActionInfo& info, const Script& line) {
    if (info.ActionGroup == ActionInfo::kNoGroup) {
        if (!engine::Contains(line.param, "SA_7")) return false;
        GameUtility::DebugMsg("Skip Break Point => 챕터 종료 타입 (SA_7)");
        return true;
    }
    if (!info.StopsSkip(line)) return false;
    GameUtility::DebugMsg(
        engine::Format("Skip Break Point => {0}, {1}, SA_5 Contains({2}), SA_31 Contains({3})",
                       info.ActionName, info.SkipType, engine::Contains(line.param, "SA_5"),
                       engine::Contains(line.param, "SA_31")));
    return true;
}

/// An action asks to go on by itself from its own line, and the loop takes the wish when that line
/// ends. One still standing when a line starts came from an earlier line, or from an action that
/// was no longer playing, and the story will go on untapped after this one. A development build
/// says so; the wish itself is kept.
void NoteEarlierContinue(const GameAdmin& admin) {
    if (!Debug::isDebugBuild() || !admin.mContinueNext) return;
    Debug::LogWarningFormat(
        "GameAdmin.mContinueNext was set before line {0} of {1} started, so the story will go on "
        "without a tap after it",
        admin.mGameData.CurrentIdx, admin.mGameData.Node());
}

void ResetTimeScales() {
    engine::World::Current().SetTimeScale(1);
    engine::SetTweenTimeScale(1);
}

}  // namespace

QM_COMPONENT(GameAdmin);

void GameAdmin::Describe(engine::Schema<GameAdmin>& s) {
    QM_FIELD(mParent);
    QM_FIELD(mCanvasParent);
    QM_FIELD(mCanvasIllust);
    QM_FIELD(mTouch);
    QM_METHOD(ClickRunScript);
    QM_METHOD(RunSkip);
}

int GameAdmin::TitleSeq() {
    return CacheDataManager::Instance().seqTitle;
}

void GameAdmin::SetTitleSeq(int title) {
    CacheDataManager::Instance().seqTitle = title;
}

bool GameAdmin::IsSideStory() {
    return Enums::StoryType{CacheDataManager::Instance().storyType} != Enums::StoryType::MAIN;
}

engine::Ref<Action> GameAdmin::GetAction(std::string_view actionType) const {
    if (const auto found = mActions.find(actionType); found != mActions.end()) return found->second;
    if (mReserved.contains(actionType)) return {};
    throw std::out_of_range(engine::Format("The action table has no \"{0}\".", actionType));
}

engine::Ref<Action> GameAdmin::ActionOf(const Script& line) const {
    const auto action = GetAction(line.mainAction);
    if (!action) {
        engine::LogWarning(
            engine::Format("The action {0} has no template.", mReserved.at(line.mainAction)));
    }
    return action;
}

void GameAdmin::ChangeTouchState(bool active) {
    if (mTouch) mTouch->SetActive(active);
}

// ---- The run loop

void GameAdmin::ClickRunScript() {
    if (!IsPlaying() && !mRunSkip) mRunScript = StartTask(Attempt(RunScript()));
}

Task<> GameAdmin::RunScript() {
    Node_Controller& node = Node_Controller::Instance();
    while (mMayPlay && !mSkipIsWalking) {
        // What the last line read may have shown a bundle damaged; the next line waits for it.
        if (session::AssetManager::Instance().HasDamagedBundles()) {
            co_await classic::RefetchIfDamaged();
            if (!mMayPlay || mSkipIsWalking) break;
        }
        if (!node.MoveNext()) break;
        NoteEarlierContinue(*this);
        const bool autoNext = co_await PlayLine(node.Current());
        if (!autoNext && !std::exchange(mContinueNext, false)) co_return;
    }
    mContinueNext = false;
}

/// Yields whether the next line follows without a tap.
Task<bool> GameAdmin::PlayLine(Script line) {
    const auto action = ActionOf(line);
    if (!action) co_return true;
    const bool maySkip = mGameData.IsEnd && !action->Info().StopsSkip(line);
    GameUIManager::Instance().mSkipBtn->SetActive(maySkip);

    const Handover handover = HandoverTo(*action, line, false);
    if (handover == Handover::Ends) co_await mCurrentAciton->EndAction(line);
    co_await action->StartAction(line);
    if (handover != Handover::Stays) mCurrentAciton = action;
    co_return action->Info().AutoNext;
}

GameAdmin::Handover GameAdmin::HandoverTo(const Action& action, const Script& line,
                                          bool skipping) const {
    const int group = action.Info().ActionGroup;
    if (group == ActionInfo::kNoGroup) return Handover::Stays;
    if (!mCurrentAciton) return Handover::Replaced;
    if (line.mainAction != kBackground) {
        return group == mCurrentAciton->Info().ActionGroup ? Handover::Replaced : Handover::Ends;
    }

    const auto change = BackgroundChange::Of(line);
    if (!change) return Handover::Replaced;
    const auto background = GetAction<Background_Controller>(kBackground);
    const std::string wanted = engine::Format("{0}[,]{1}", change->group, change->cameraEffect);
    const bool isSame = skipping ? background->IsSameBackgroundForSkip(wanted)
                                 : background->IsSameBackground(wanted);
    const bool coversStage = change->fade >= static_cast<int>(BackgroundFadeType::BLACK_FADE_INOUT);
    return isSame && !coversStage && !line.FindParamType("SA_42") ? Handover::Stays
                                                                  : Handover::Ends;
}

Task<bool> GameAdmin::Attempt(Task<> stretch) {
    try {
        co_await stretch;
        co_return true;
    } catch (const std::exception&) {
        engine::LogException(
            std::current_exception(),
            engine::Format("{0}, line {1}", mGameData.Node(), mGameData.CurrentIdx));
    }
    InitErrorPopup("{ERROR_GAME_LINE}");
    co_return false;
}

// ---- The skip

void GameAdmin::RunSkip() {
    if (mMayPlay && !mRunSkip) mRunSkip = StartTask(Skip());
}

Task<> GameAdmin::Skip() {
    IsSkiping = mSkipIsWalking = true;
    co_await FadeMask::Instance().FadeIn(FadeType::BLACK_FADE_INOUT, kSkipFadeSeconds);
    core::TimeScaleManager::Instance().ChangeTimeScale(kSkipTimeScale);
    co_await mRunScript;
    co_await Attempt(WalkToBreakPoint());

    IsSkiping = mSkipIsWalking = mContinueNext = false;
    mRunScript = StartTask(Attempt(RunScript()));
    core::TimeScaleManager::Instance().ResetTimeScale();
    co_await FadeMask::Instance().FadeOut();
}

/// Leaves the stage as it would be at the break point, and the position just before it.
Task<> GameAdmin::WalkToBreakPoint() {
    if (mCurrentAciton && mMayPlay) co_await mCurrentAciton->EndAction(Script());
    IsSkiping = false;
    GameUtility::DebugMsg("연출 종료됨");

    Node_Controller& node = Node_Controller::Instance();
    while (mMayPlay && node.MoveNext()) {
        const Script line = node.Current();
        const auto action = ActionOf(line);
        if (!action) continue;
        if (IsBreakPoint(action->Info(), line)) break;
        if (action->Info().ActionGroup == ActionInfo::kNoGroup) {
            co_await action->StartAction(line);
            continue;
        }
        const Handover handover = HandoverTo(*action, line, true);
        if (handover == Handover::Ends) mCurrentAciton->SkipEndAction(line);
        action->SkipStartAction(line);
        if (handover != Handover::Stays) mCurrentAciton = action;
    }
    if (!mMayPlay) co_return;
    co_await LoadSaveAction(node.Current());
    --node.mCurIdx;
}

// ---- Leaving and saving

void GameAdmin::DropGameData() {
    mGameData = {};
    mMayPlay = mMaySave = false;
}

void GameAdmin::InitErrorPopup(std::string_view localKey) {
    Halt();
    ResetTimeScales();
    popups::BasePopupManager::Instance().OpenErrorMesPopup(
        ui::TextTranslator::Translate(localKey), Guard([this](core::PopupRespond, const std::any&) {
            lobby::TitleStartManager::Instance().InsistOnHome(ChapterEnd);
        }));
}

void GameAdmin::LeaveChapter() {
    lobby::TitleStartManager::Instance().PlayInfoData(TitleSeq(), ChapterEnd, Enums::MoveType::None,
                                                      {}, true);
}

void GameAdmin::Save() {
    if (mMaySave && !IsSkiping) Data_GameStorage::SaveData(&mGameData);
}

void GameAdmin::SaveAndFallSilent() {
    if (engine::World::Current().IsEnding()) return;
    Save();
    core::AudioManager::AudioStop();
    core::AudioManager::AudioStopMusic();
}

void GameAdmin::OnApplicationQuit() {
    SaveAndFallSilent();
    Singleton::OnApplicationQuit();
}

void GameAdmin::OnDisable() {
    SaveAndFallSilent();
}

void GameAdmin::OnDestroy() {
    // The scene may close in the middle of a restore or a skip.
    if (!engine::World::Current().IsEnding()) ResetTimeScales();
}

}  // namespace quillmere::action
