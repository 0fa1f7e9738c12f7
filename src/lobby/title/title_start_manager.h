#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/call_back_manager.h"
#include "core/enums.h"
#include "core/ports/title_entry_port.h"
#include "core/singleton.h"
#include "net/answer.h"
#include "records/record.h"

namespace quillmere::net {
struct Outcome;
}
namespace quillmere::records {
struct AssetBundleData;
struct TitleData;
}  // namespace quillmere::records

namespace quillmere::lobby {

/// The road from a chosen title or chapter to the loading screen, which then opens the story or
/// the title's home. One entry runs at a time: a new one takes over, and leaving the scene ends it.
/// Once the loading screen has started, a new one is ignored.
///
/// The completion gets true once the loading screen has started. It gets false when the player
/// declines the download or a step fails; the player has been told why, and the scene stays. It is
/// dropped when the session is lost, since the game is then leaving for the intro.
class TitleStartManager final : public core::Singleton<TitleStartManager> {
public:
    /// `Story` starts the player's current chapter; any other move type leads to the title's home.
    void PlayInfoData(int seq_title, bool refresh, Enums::MoveType moveType,
                      CallBackManager::CallBackBool callBack = {}, bool closetOpen = true);
    /// Starts a chapter of the current title.
    void ChapterStart(Enums::StoryType storyType, int seq_chapter,
                      CallBackManager::CallBackBool callBack = {});
    /// Leads home from a story that cannot go on, and so tries again after each message.
    void InsistOnHome(bool refresh);
    /// Replaces the current scene with the recommendations that follow a title's last chapter.
    void SameRecommedStart();

    // These load one table a frame.
    engine::Task<> InitializeStoryData();
    engine::Task<> InitializeDressData();
    /// Releases the classic player's tables. The factors stay: the title's home shows them.
    void ReleaseManager();

    engine::Task<> StroyAssetUnLoad();
    void StoryAssetListReset() { mStoryResourceList.clear(); }

    /// Whether the title's home opens with its menu shown.
    bool isClosetOpen = true;

private:
    using BundleList = std::vector<std::shared_ptr<records::AssetBundleData>>;

    void OnStart() override;
    engine::Task<> InsistAfterMessage(bool refresh);
    engine::Task<> EnterTitle(int seq_title, bool refresh);
    engine::Task<> EnterChapter(Enums::StoryType storyType, int seq_chapter);
    engine::Task<> ClosetStart();
    engine::Task<> UnloadBehindCurtain();
    BundleList CollectChapterBundles(BundleList listed);
    engine::Task<> ResourceLoad(BundleList bundles, Enums::MoveType moveType);
    void SetStoryFactors() const;

    void Complete(bool started);
    void GiveUp(const net::Outcome& outcome);

    /// The last chapter start's answer.
    net::Answer mLastResponse;
    /// The bundles that go when the running chapter is left.
    std::vector<std::string> mStoryResourceList;
    Enums::MoveType mMoveType = Enums::MoveType::None;
    CallBackManager::CallBackBool mCallBack;
    engine::TaskHandle mEntry;
    /// The title that was open when the running title entry began.
    std::optional<records::Ptr<records::TitleData>> mTitleBefore;
    engine::TaskHandle mUnloading;
};

/// Title entry as the services see it.
class ServiceTitleEntry final : public core::TitleEntryPort {
public:
    engine::Task<> InitializeDressData() override;
    engine::Task<> InitializeStoryData() override;
    engine::Task<> StroyAssetUnLoad() override;
    void StoryAssetListReset() override;
};

/// Logs why a title's data cannot be used, and tells the player in the message popup.
void ReportUnusableData(std::string_view reason);

}  // namespace quillmere::lobby
