#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "popups/notices/notice_manager.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/commands/flow_lines.h"

namespace quillmere::classic {

using namespace engine;
using core::TimeScaleManager;
using Code = Enums::eStoryObjectType;
using Kind = Enums::eStoryPrefabType;

namespace {

constexpr float kSkipTimeScale = 100;

bool NeedsReader(Code code, const tables::ScriptTable& row) {
    switch (code) {
        case Code::A012: return !StoryEvent::IsUseData(row.String_7);
        case Code::C002: return StoryEvent::IsUseData(row.String_4);
        case Code::F002:
        case Code::F003:
        case Code::G002: return true;
        default: return false;
    }
}

void ShowTicker(bool shown) {
    if (const auto notices = FindComponent<popups::NoticeManager>()) {
        notices->NoticeGmsOnOff(shown ? 1 : 0);
    }
}

}  // namespace

/// What the rows passed over leave to the row at which the skip stops.
struct Scene_Story::SkipScan {
    std::string lastBackground = tables::kNotSet;
    std::string lastMusic = tables::kNotSet;
    Code lastCode = Code::NONE;

    void Pass(const tables::ScriptTable& row) {
        if (StoryEvent::IsUseData(row.BgIdx)) lastBackground = row.BgIdx;
        if (StoryEvent::IsUseData(row.BGMFileName)) lastMusic = row.BGMFileName;
        if (row.SFXFileName == "-1") core::AudioManager::AudioStop();
        if (StoryEvent::IsUseData(row.ActionType)) lastCode = GetObjectType(row.ActionType);
    }
};

void Scene_Story::SetBottomUI() {
    const bool isLastRow = mStoryInfo->LineIdx == storyLength() - 1;
    mStoryUIManager->mSkip->SetActive(mStoryInfo->IsEnd && !isLastRow &&
                                      GetCurrentEventUseAutoPlay());
}

void Scene_Story::Skip() {
    if (mSkipCoroutine || mStoryTable.empty() || mIsLeaving || mIsFetching) return;
    mSkipCoroutine = StartTask(RunSkip());
}

Task<> Scene_Story::RunSkip() {
    ShowTicker(false);
    mStoryUIManager->mSkip->SetActive(false);
    mStoryUIManager->mAuto->EditBtnStatus(false);
    mSkip = true;
    co_await StoryFader::Instance().FadeIn(Color::Black(), 0.3f);

    const float timeScale = GetTime().scale;
    TimeScaleManager::Instance().ChangeTimeScale(kSkipTimeScale);
    SkipScan scan;
    // A task of its own, so that the screen comes back whatever becomes of it.
    co_await StartTask(FindSkipStop(&scan));
    if (!mIsLeaving) co_await StartTask(PrepareStopRow(&scan));

    TimeScaleManager::Instance().ChangeTimeScale(timeScale);
    mStoryUIManager->mAuto->EditBtnStatus(true);
    Debug::LogFormat("Execute Skip -> {0}", mStoryInfo->LineIdx);
    const bool isEnd = scan.lastCode == Code::G002;
    mSkip = isEnd;
    mSkipCoroutine = nullptr;
    // That wish came from a row which is now behind us.
    mAutoClick = false;
    if (!mIsLeaving) Next(mStoryInfo->LineIdx);

    if (!isEnd) {
        co_await Seconds(0.2);
        if (!mSkip) co_await StoryFader::Instance().FadeOut(0.5f);
    }
    ShowTicker(true);
}

/// Leaves the position on the row to play. After a jump that failed, that is the row before it.
Task<> Scene_Story::FindSkipStop(SkipScan* scan) {
    co_await NextFrame();
    co_await While([this] { return mStoryCoroutine.IsRunning(); });
    Debug::LogFormat("스킵 전 이벤트 종료 완료{0}", mCurrentEvents.size());
    for (const auto& event : Events(mCurrentEvents)) event->EndEvent(mEmptyScriptTable);
    co_await DropEndedEvents();
    Debug::LogFormat("현재 이벤트 종료 완료{0}", mCurrentEvents.size());

    // A script that has just been entered is skipped only when the reader has finished it before.
    while (!mIsLeaving && (!mIsRowPending || mStoryInfo->IsEnd)) {
        co_await NextFrame();
        const ScriptRow jumpRow = co_await ScanScript(scan);
        const auto jump = jumpRow ? EventOnItsLayer(Kind::LoadXmlLine) : nullptr;
        if (!jump) break;
        mIsRowPending = false;
        co_await jump->GetComponent<commands::LoadXmlLine>()->LoadXML(jumpRow);
        if (!mIsRowPending) break;
    }
}

/// Moves the position through the running script. Yields the jump row if it met one.
Task<ScriptRow> Scene_Story::ScanScript(SkipScan* scan) {
    int& position = mStoryInfo->LineIdx;
    const int first = mIsRowPending ? position : std::min(position + 1, storyLength() - 1);
    for (int idx = first; idx < storyLength(); ++idx) {
        const ScriptRow row = mStoryTable[idx];
        scan->Pass(*row);
        const Code code = scan->lastCode;
        if (code == Code::G001) co_return row;
        if (NeedsReader(code, *row)) {
            if (code == Code::C002) row->Int_4 = 1;
            position = idx;
            break;
        }
        if (code == Code::G004) {
            // The route must reach the server before the chapter's end does.
            const auto route = EventOnItsLayer(Kind::RouteLine);
            if (route) route->StartEvent(row);
            co_await While([route] { return route && route->mIsPlaying; });
        } else if (code != Code::C002) {
            position = idx;
        }
    }
    co_return nullptr;
}

Task<> Scene_Story::PrepareStopRow(const SkipScan* scan) {
    const ScriptRow row = mStoryTable.at(mStoryInfo->LineIdx);
    if (!StoryEvent::IsUseData(row->BgIdx)) row->BgIdx = scan->lastBackground;
    if (!StoryEvent::IsUseData(row->BGMFileName)) row->BGMFileName = scan->lastMusic;
    co_await TransitBackground(row, false);
}

}  // namespace quillmere::classic
