#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "engine/base/log.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/refetch.h"
#include "story/classic/row_table.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background_panel.h"
#include "story/classic/story_data.h"
#include "story/tables/widgets/story_factor_change.h"

namespace quillmere::classic {

using namespace engine;
using core::AudioManager;
using Code = Enums::eStoryObjectType;
using Kind = Enums::eStoryPrefabType;

namespace {

constexpr float kHurryTimeScale = 3;
constexpr float kFadeSeconds = 0.5f;
constexpr float kToastSeconds = 1.5f;
constexpr std::string_view kStopSound = "-1";
constexpr std::string_view kFadeToBlack = "ETC_001";
constexpr std::string_view kFadeToWhite = "ETC_002";

/// A command may still be listed from an earlier row. Listed twice, it would run its sequences, and
/// type and log its text, twice over.
void AddOnce(std::vector<Ref<StoryEvent>>& events, const Ref<StoryEvent>& event) {
    if (event && std::ranges::count(events, event) == 0) events.push_back(event);
}

std::string FirstField(const std::string& cell) {
    return cell.substr(0, cell.find(','));
}

bool IsFade(std::string_view effect) {
    return Contains(effect, kFadeToBlack) || Contains(effect, kFadeToWhite);
}

bool IsPhoneCode(Code code) {
    return Contains(EnumName(code), 'C');
}

void PlayMusic(const std::string& name) {
    if (name == kStopSound) {
        AudioManager::AudioStopMusic(2);
    } else {
        AudioManager::AudioPlayMusic(name, 0.5f, 1);
    }
}

void PlayEffects(const std::string& cell) {
    if (cell == kStopSound) return AudioManager::AudioStop();
    for (const std::string& entry : Split(cell, '/')) {
        const auto fields = Split(entry, ',');
        AudioManager::AudioPlay(fields[0],
                                fields.size() > 1 ? TryParseFloat(fields[1]).value_or(0) : 0);
    }
}

/// A command asks to go on by itself from its own row. A wish made after that row had finished, or
/// while its commands were closing for the next, is still standing when the next row ends, and
/// that row goes on untapped. A development build says so; the wish itself is kept.
void NoteEarlierAutoClick(const Scene_Story& story, std::string_view when) {
    if (!Debug::isDebugBuild() || story.mSkip || !*Scene_Story::mAutoClick) return;
    Debug::LogWarningFormat(
        "Scene_Story.mAutoClick was set {0}, so row {1} of {2} will go on without a tap", when,
        Scene_Story::mStoryInfo->LineIdx, Scene_Story::mStoryInfo->StoryXmlName);
}

/// A row's own voice is played by its commands.
void PlaySounds(const tables::ScriptTable& row) {
    if (StoryEvent::IsUseData(row.BGMFileName)) PlayMusic(FirstField(row.BGMFileName));
    if (StoryEvent::IsUseData(row.SFXFileName)) PlayEffects(row.SFXFileName);
    if (!StoryEvent::IsUseData(row.Voice)) AudioManager::AudioStopVoice();
}

}  // namespace

/// What has been decided about the row that is being set up.
struct Scene_Story::RowPlan {
    ScriptRow row;
    Code code;
    Events newEvents;
    BackgroundChangeType changeType = BackgroundChangeType::None;
    bool useAnimation = true;
};

bool Scene_Story::Click(bool autoBtn) {
    if (mIsLeaving || mIsFetching) return false;
    if (!mSkipCoroutine && *mIsReady && GetCurrentEventUseAutoPlay()) return Next();
    if (!autoBtn && !mSkip) core::TimeScaleManager::Instance().ChangeTimeScale(kHurryTimeScale);
    return false;
}

bool Scene_Story::Next(int idx, ScriptRow overrider, std::function<void()> callbackOrNull) {
    // Resetting the account from the settings forgets the title and its tables at once, while
    // auto-play may still be turning rows under the popup and the curtain to the intro. A row
    // started then would read factors that are no longer there.
    if (!session::CacheDataManager::Instance().currentTitleData() || mIsFetching) return false;
    if (idx == -1) idx = mStoryInfo->LineIdx + 1;
    mStoryInfo->LineIdx = std::min(idx, storyLength() - 1);
    if (idx < 0 || idx >= storyLength()) return false;

    mCurTable = mStoryTable[idx];
    mIsRowPending = false;
    if (overrider) {
        if (!StoryEvent::IsUseData(mCurTable->BgIdx)) mCurTable->BgIdx = overrider->BgIdx;
        if (!StoryEvent::IsUseData(mCurTable->BGMFileName)) {
            mCurTable->BGMFileName = overrider->BGMFileName;
        }
    }
    mStoryCoroutine.Stop();
    // A row that ends at once may have started the next, whose handle must stay.
    if (const auto playing = StartTask(PlayStoryEvent(mCurTable, std::move(callbackOrNull)))) {
        mStoryCoroutine = playing;
    }
    return true;
}

Task<> Scene_Story::PlayStoryEvent(ScriptRow row, std::function<void()> callbackOrNull) {
    const Code code = GetObjectType(row->ActionType);
    mIsReady = false;
    try {
        co_await (code == Code::G001 ? PlayJump(row) : PlayRow(row));
    } catch (...) {
        // A faulty row counts as played, so that a tap gets past it.
        LogException(std::current_exception(), Name());
    }
    mCurrentEtc.clear();
    mIsReady = true;
    if (GetTime().scale >= 1) core::TimeScaleManager::Instance().ResetTimeScale();
    if (callbackOrNull) callbackOrNull();
    if (code == Code::G001) co_return;

    mPrevActionType = code;
    co_await GoOnUnasked();
}

/// The commands on screen stay. A jump that succeeds starts another row, which ends this task.
Task<> Scene_Story::PlayJump(ScriptRow row) {
    const auto jump = EventOnItsLayer(Kind::LoadXmlLine);
    if (!jump) co_return;
    const auto isBusy = [jump] { return jump->mIsPlaying; };

    const std::string pendingFactors = *mCurrentFactorData;
    jump->StartEvent(row);
    co_await ShowFactorChange();
    mCurrentFactorData = pendingFactors;
    co_await While(isBusy);
    jump->EndEvent(row);
    co_await While(isBusy);
}

Task<> Scene_Story::PlayRow(ScriptRow row) {
    NoteEarlierAutoClick(*this, "after the row before had finished");
    const bool wasSet = *mAutoClick;
    RowPlan plan{.row = row, .code = GetObjectType(row->ActionType)};
    for (const Kind kind : RowTable::CommandsOf(plan.code)) {
        AddOnce(plan.newEvents, EventOnItsLayer(kind));
    }
    plan.changeType = BackgroundChangeFor(plan);

    if (plan.code == Code::G002) {
        mCurrentEvents.clear();
    } else if (plan.code == Code::G003) {
        SetEventsAside();
    } else {
        co_await ClearStage(&plan);
    }
    std::ranges::copy(plan.newEvents, std::back_inserter(mCurrentEvents));
    AddCellEvents(*row);

    if ((!mSkip && plan.changeType != BackgroundChangeType::None) || !*mInitBg) {
        co_await TransitBackground(row, plan.useAnimation);
    }
    PlaySounds(*row);
    StoryFader& fader = StoryFader::Instance();
    if (fader.ActiveFader() && !mSkip) co_await fader.FadeOut(kFadeSeconds);
    // Setting the row up may have found part of a bundle damaged.
    if (co_await RefetchIfDamaged()) {
        // The row plays again from its start, on what was fetched; that ends this task. It took
        // the scenery before it the first time.
        Next(mStoryInfo->LineIdx);
        co_return;
    }
    if (!wasSet) NoteEarlierAutoClick(*this, "while the row before was closing");
    co_await StartEvents(row);
}

Task<> Scene_Story::StartEvents(ScriptRow row) {
    if (mCurrentEvents.empty()) co_return;
    for (const auto& event : Events(mCurrentEvents)) event->StartEvent(row);
    SetBottomUI();
    co_await Until([this] { return NextReady(); });
}

Task<> Scene_Story::GoOnUnasked() {
    if (*mAutoClick && !mSkip) {
        mAutoClick = false;
        Next();
    } else if (const auto autoPlay = mStoryUIManager->mAuto;
               autoPlay->mUseAutoPlay() && GetCurrentEventUseAutoPlay()) {
        mIsReady = false;
        co_await Seconds(autoPlay->GetAutoIntervalTime());
        mIsReady = true;
        Click(false);
    }
}

BackgroundChangeType Scene_Story::BackgroundChangeFor(const RowPlan& plan) const {
    const bool keepsBackground =
        std::ranges::count(StoryData::mNotUseBackgroundList, plan.code) > 0 ||
        !StoryEvent::IsUseData(plan.row->BgIdx);
    const bool hasBackground = mBackgroundPanelEvent && mBackgroundPanelEvent->mCurrentBackground;
    if (keepsBackground && hasBackground) return BackgroundChangeType::None;

    if (*BackgroundPanel::sCurrentBgIdx != FirstField(plan.row->BgIdx)) {
        return BackgroundChangeType::Transition_A;
    }
    return *BackgroundPanel::sCurrentCameraEffect != plan.row->FindCameraEffect()
               ? BackgroundChangeType::Transition_B
               : BackgroundChangeType::None;
}

/// A phone or an illustration hides the stage, so the background changes behind it.
bool Scene_Story::ChangesBackgroundEarly(const RowPlan& plan) const {
    const bool entersCall = plan.code == Code::C009 && !mSkip;
    const bool leavesIllustration = mPrevActionType == Code::A012;
    const bool leavesPhone =
        !IsPhoneCode(plan.code) && IsPhoneCode(mPrevActionType) && mPrevActionType != Code::C009;
    const bool namesBackground = StoryEvent::IsUseData(plan.row->BgIdx) && plan.row->BgIdx != "0";
    return (entersCall || leavesIllustration || leavesPhone) && namesBackground &&
           plan.changeType != BackgroundChangeType::None;
}

Task<> Scene_Story::ClearStage(RowPlan* plan) {
    if (ChangesBackgroundEarly(*plan)) {
        plan->changeType = BackgroundChangeType::None;
        co_await TransitBackground(plan->row, false);
    }
    // An answer may lead to a row that closes nothing. Its buttons would stay, and keep taps off.
    if (!GetCurrentEventUseAutoPlay()) co_await CloseEvents(plan);
    for (const auto& event : plan->newEvents) {
        if (event->isCloser()) {
            co_await CloseEvents(plan);
        } else {
            SetEventsAside();
        }
    }
    if (StoryToast& toast = StoryToast::Instance(); !IsBlank(toast.mSaveMsg)) {
        co_await toast.Popup(toast.mSaveMsg, 0, kToastSeconds, true);
    }
    co_await ShowFactorChange();
    co_await PlayFades(plan);
}

Task<> Scene_Story::CloseEvents(const RowPlan* plan) {
    for (const auto& kept : std::exchange(mPrevEvents, {})) AddOnce(mCurrentEvents, kept);
    const bool changesPlace = plan->changeType == BackgroundChangeType::Transition_A;
    const bool showsFactors = plan->code != Code::C002 &&
                              tables::StoryFactorChange::IsUseFactorChange(*mCurrentFactorData);
    for (const auto& event : Events(mCurrentEvents)) {
        const bool mustLeave =
            showsFactors || (changesPlace && event->mPrefabType != Kind::TypingLine);
        event->EndEvent(mustLeave ? mEmptyScriptTable : plan->row);
    }
    co_await DropEndedEvents();
}

Task<> Scene_Story::DropEndedEvents() {
    co_await Until([this] { return NextReady(); });
    for (const auto& event : std::exchange(mCurrentEvents, {})) {
        if (event->mOffGo) event->SetActive(false);
    }
}

void Scene_Story::SetEventsAside() {
    for (const auto& event : std::exchange(mCurrentEvents, {})) AddOnce(mPrevEvents, event);
}

Task<> Scene_Story::ShowFactorChange() {
    if (!StoryEvent::IsUseData(*mCurrentFactorData)) co_return;
    co_await mStoryFactorChangeLine->StartEventCoroutine(*mCurrentFactorData, 0);
    mCurrentFactorData = tables::kNotSet;
}

Task<> Scene_Story::PlayFades(RowPlan* plan) {
    if (mSkip || !StoryEvent::IsUseData(plan->row->ETC)) co_return;
    mCurrentEtc = Split(plan->row->ETC, '/');
    for (const std::string& effect : std::vector(mCurrentEtc)) {
        if (!IsFade(effect)) continue;
        const Color color = Contains(effect, kFadeToBlack) ? Color::Black() : Color::White();
        co_await StoryFader::Instance().FadeIn(color, kFadeSeconds);
        plan->useAnimation = false;
    }
}

void Scene_Story::AddCellEvents(const tables::ScriptTable& row) {
    const auto add = [this](std::optional<Kind> kind) {
        if (kind) AddOnce(mCurrentEvents, EventOnItsLayer(*kind));
    };
    add(RowTable::OverlayOf(row.String_7));
    for (const std::string& effect : mCurrentEtc) {
        if (!IsFade(effect)) add(RowTable::EffectOf(effect));
    }
}

Task<> Scene_Story::TransitBackground(ScriptRow row, bool useAnimation) {
    if (!row || !mBackgroundPanelEvent) co_return;
    co_await mBackgroundPanelEvent->SetBackground(row, useAnimation, row->GetBackgroundPosition());
}

bool Scene_Story::NextReady() const {
    return std::ranges::none_of(mCurrentEvents, &StoryEvent::mIsPlaying);
}

bool Scene_Story::PrevReady() const {
    return std::ranges::none_of(mPrevEvents, &StoryEvent::mIsPlaying);
}

bool Scene_Story::GetCurrentEventUseAutoPlay() const {
    return std::ranges::none_of(mCurrentEvents, &StoryEvent::mNotUseAutoPlay);
}

}  // namespace quillmere::classic
