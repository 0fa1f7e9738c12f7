/*
 * Takes a chosen title or chapter through its server answers and data files to a list of bundles,
 * and hands that list to the resource loader. PlayInfoData runs EnterTitle, which goes on into
 * EnterChapter or ClosetStart; ChapterStart joins at EnterChapter, and both ways meet in
 * ResourceLoad. An entry that runs to its end reports through Complete, which uses up the
 * callback. `mStoryResourceList` carries a chapter's addresses over to UnloadBehindCurtain, and
 * `mUnloading` lets the next chapter wait for that release.
 */
#include "lobby/title/title_start_manager.h"

#include "core/audio/audio_manager.h"
#include "core/constants.h"
#include "core/debug.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "core/util/ugui_util.h"
#include "engine/base/format.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "records/user/user_data.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/delivery/resource_manager.h"
#include "session/file_parsing_manager.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {
namespace {

using core::UIControlManager;
using engine::Task;
using Enums::MoveType;
using records::AssetBundleData;
using records::FileDownData;
using records::Ptr;
using session::AssetManager;
using session::Store;
using ui::TextTranslator;

constexpr float kMusicFadeSeconds = 1;
/// The story scene still draws from its bundles until the curtain has closed.
constexpr double kUnloadDelay = 0.8;

// Returns whether the address was new, which lets CollectChapterBundles drop a bundle that is
// listed twice.
bool AddOnce(std::vector<std::string>& addresses, const std::string& address) {
    if (std::ranges::count(addresses, address) > 0) return false;
    addresses.push_back(address);
    return true;
}

template <class Record>
Ptr<AssetBundleData> BundleOf(const Record& record) {
    return std::make_shared<AssetBundleData>(
        AssetBundleData{.version = record.version, .url = record.url, .size = record.size});
}

/// Brings a data file up to date and hands its text to `read`. False, with a message on the screen,
/// when it cannot be had or does not fit.
Task<bool> ReadDataFile(Ptr<FileDownData> file, std::function<void(const std::string&)> read) {
    // The indicator covers the download alone and is taken down before the result is looked at, so
    // a failure cannot leave it on the screen.
    UIControlManager::Instance().ShowIndicator();
    engine::Future<bool> download;
    session::FileDownManager::Instance().FileDown(file, download.Setter());
    const bool stored = co_await download;
    UIControlManager::Instance().ShowIndicator(false);
    if (!stored) co_return false;

    try {
        read(UGUIUtil::GetJsonData(Constants::LocalFilePath(file->filename)));
        co_return true;
    } catch (const std::runtime_error& error) {
        // A `std::runtime_error` thrown by `read` ends here too. That is how ParseChapterBundles
        // turns a missing list into a message and a false result.
        ReportUnusableData(error.what());
        co_return false;
    }
}

/// Null, with a message on the screen, when the answer names no file.
Ptr<FileDownData> ResourceListFile(const net::Answer& datas) {
    try {
        return datas["resource_info"].Record<FileDownData>();
    } catch (const records::BindError& error) {
        ReportUnusableData(error.what());
        return nullptr;
    }
}

/// The chapter's own bundles, then the common one of the title's engine.
records::List<AssetBundleData> ParseChapterBundles(const std::string& text) {
    namespace Parser = session::FileParsingManager;
    records::List<AssetBundleData> bundles;
    Parser::JsonParsingReturn(
        Enums::ParsingType::CHAPTER_RES_DATA, text, [&](const Parser::ParsedFile& parsed) {
            const auto& list = std::get<Ptr<records::ChapterResourceData>>(parsed);
            if (!list) throw std::runtime_error("The chapter's resource list is empty");
            bundles = list->chapter_resource_list;
        });

    const auto& common = Store().commonResourceData;
    // The common list is read by position: entry 0 serves the classic engine and entry 1 the
    // other. A list with a single entry is therefore enough for a classic title, while any other
    // title ends in the error below.
    const std::size_t entry = Store().currentTitleIsClassic() ? 0 : 1;
    if (entry >= common.size()) throw std::runtime_error("The story's common bundle is not listed");
    // Added after the parsing, because the assignment in the callback replaces the whole list.
    bundles.push_back(BundleOf(*common[entry]));
    return bundles;
}

Task<bool> AcceptsDownload(std::int64_t bytes) {
    const std::string question =
        ui::Phrase("{download_notice_size}", UGUIUtil::GetDataStringSize(bytes, 1));
    const auto respond =
        co_await popups::BasePopupManager::Instance().OpenSizeMesPopup(question, {})->Answered();
    // Any answer other than YES counts as a refusal.
    co_return respond == core::PopupRespond::YES;
}

}  // namespace

void ReportUnusableData(std::string_view reason) {
    Debug::LogWarning(std::string(reason));
    popups::BasePopupManager::Instance().OpenErrorMesPopup(
        TextTranslator::Translate("{Text_mes_13}"));
}

// A change of scene drops the callback without calling it. `mTitleBefore` is cleared as well, so
// the title opened by the stopped entry is not switched back.
void TitleStartManager::OnStart() {
    core::BCSceneManager::Instance().SceneChageStart.Add(*this, [this](const std::string&) {
        mEntry.Stop();
        mTitleBefore.reset();
        mCallBack = nullptr;
    });
}

void TitleStartManager::PlayInfoData(int seq_title, bool refresh, MoveType moveType,
                                     CallBackManager::CallBackBool callBack, bool closetOpen) {
    // Checked before anything is touched, so an ignored call leaves the running entry's callback
    // and settings as they were. The ignored call's own callback is not run.
    if (session::ResourceManager::Instance().IsLoading()) return;
    // Stopping the old entry comes first, so it cannot go on with the new entry's callback and
    // move type. Its own callback is replaced without hearing a result.
    mEntry.Stop();
    mTitleBefore.reset();
    mCallBack = std::move(callBack);
    mMoveType = moveType;
    isClosetOpen = closetOpen;
    mEntry = StartAsync(EnterTitle(seq_title, refresh));
}

void TitleStartManager::ChapterStart(Enums::StoryType storyType, int seq_chapter,
                                     CallBackManager::CallBackBool callBack) {
    if (session::ResourceManager::Instance().IsLoading()) return;
    mEntry.Stop();
    mTitleBefore.reset();
    // Without a callback of its own, a chapter start keeps the one already waiting, which then
    // hears how the chapter start ends.
    if (callBack) mCallBack = std::move(callBack);
    mEntry = StartAsync(EnterChapter(storyType, seq_chapter));
}

// Each failed try starts the wait for its message, and that wait calls this method again. The
// circle ends once an entry starts, or when the callback is dropped by a lost session or a change
// of scene.
void TitleStartManager::InsistOnHome(bool refresh) {
    PlayInfoData(Store().seqTitle, refresh, MoveType::None, [this, refresh](bool started) {
        if (!started) StartAsync(InsistAfterMessage(refresh));
    });
}

Task<> TitleStartManager::InsistAfterMessage(bool refresh) {
    // At least one frame passes before the retry. The completion runs inside the failing entry,
    // and PlayInfoData would otherwise stop that entry while it is still finishing.
    do {
        co_await engine::NextFrame();
    } while (popups::BasePopupManager::Instance().IsErrorShown());
    InsistOnHome(refresh);
}

void TitleStartManager::SameRecommedStart() {
    UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_REPLACE,
                                           Enums::Scene::Scene_TitleRecomm);
}

Task<> TitleStartManager::EnterTitle(int seq_title, bool refresh) {
    const auto title = Store().GetTitleData(seq_title);
    if (!title) {
        ReportUnusableData(engine::Format("Title {0} is not in the catalogue", seq_title));
        co_return Complete(false);
    }
    // Remembered before OpenTitle replaces it, and only once the new title is known to exist. A
    // null pointer in here means that no title was open, while an empty optional means that there
    // is nothing to put back.
    mTitleBefore = Store().currentTitleData();
    Store().OpenTitle(title);

    const auto info = co_await net::NetworkManager::Instance().UserPlayInfoData(seq_title, refresh);
    if (!info) co_return GiveUp(info);

    // The last argument tells the parser whether the title changes: going from title 5 to 7 passes
    // true, and entering 5 again passes false. `seqTitle` may therefore be updated only after the
    // parsing, which also leaves the old id in place when the file cannot be used.
    const bool parsed = co_await ReadDataFile(info.value, [&](const std::string& text) {
        session::FileParsingManager::JsonParsingCach(info.value->filename, text,
                                                     seq_title != Store().seqTitle);
    });
    if (!parsed) co_return Complete(false);
    Store().seqTitle = seq_title;
    // The answer also announced the costume files. They offer their own retry, in a popup that a
    // change of scene would close.
    co_await engine::While([] { return session::FileDownManager::Instance().IsFetchingData(); });

    if (mMoveType == MoveType::Story) {
        // A player with no standing in this title yet starts at chapter 1.
        const auto& standing = Store().userData()->userTitleInfoNewData;
        co_await EnterChapter(Enums::StoryType::MAIN, standing ? standing->seq_chapter : 1);
    } else {
        co_await ClosetStart();
    }
}

// Works on the store's current title, so EnterTitle sets `seqTitle` before it comes here. The
// answer names a resource list file, the file names the bundles, and those not yet cached go to
// the loading screen.
Task<> TitleStartManager::EnterChapter(Enums::StoryType storyType, int seq_chapter) {
    Store().seq_chapter = seq_chapter;
    const auto start = co_await net::NetworkManager::Instance().UserChapterStartAction(
        Store().seqTitle, seq_chapter, Enums::StoryPlayType::NOW, storyType);
    if (!start) co_return GiveUp(start);
    mLastResponse = start.value;
    Store().storyType = static_cast<int>(storyType);

    const auto file = ResourceListFile(start.value);
    if (!file) co_return Complete(false);
    // Filled by reference from the reader below; it outlives the call because this coroutine waits
    // for the reading to end.
    BundleList listed;
    const bool parsed = co_await ReadDataFile(
        file, [&](const std::string& text) { listed = ParseChapterBundles(text); });
    if (!parsed) co_return Complete(false);

    // The last chapter's bundles may be about to go, and this one's would go with them.
    co_await engine::While([this] { return mUnloading.IsRunning(); });
    co_await ResourceLoad(CollectChapterBundles(std::move(listed)), MoveType::Story);
}

// Reduces the chapter's list to what must be loaded, and notes the same addresses for the release
// later. If A is cached and B is listed twice, the result holds B once and `mStoryResourceList`
// holds B's address alone. A was there before the chapter, so leaving the chapter does not release
// it.
TitleStartManager::BundleList TitleStartManager::CollectChapterBundles(BundleList listed) {
    mStoryResourceList.clear();
    BundleList missing;
    for (auto& bundle : listed) {
        if (AssetManager::Instance().isAssetCached(*bundle)) continue;
        const std::string address = Constants::AssetBundlePath(bundle->url);
        AddOnce(Store().assetUnLoadList, address);
        // The record is moved away here, so its address has to be worked out beforehand.
        if (AddOnce(mStoryResourceList, address)) missing.push_back(std::move(bundle));
    }
    return missing;
}

// Gathers the bundles of the title's home that are not cached yet. Striking an address from the
// chapter's list comes before the cache check, since a bundle that the chapter loaded may be
// cached by now and would be skipped there while still marked for release.
Task<> TitleStartManager::ClosetStart() {
    BundleList missing;
    for (const auto& record : Store().closet_resource_list) {
        const std::string address = Constants::AssetBundlePath(record->url);
        // The home keeps its bundles, even those that a chapter loaded.
        std::erase(mStoryResourceList, address);
        auto bundle = BundleOf(*record);
        if (AssetManager::Instance().isAssetCached(*bundle)) continue;
        AddOnce(Store().assetUnLoadList, address);
        missing.push_back(std::move(bundle));
    }
    co_await ResourceLoad(std::move(missing), mMoveType);
}

Task<> TitleStartManager::ResourceLoad(BundleList bundles, MoveType moveType) {
    // The question is put only in the global edition, and only when something in the list still
    // has to be downloaded. Declining ends the entry before the music or the popups are touched.
    if (Store().isGlobal() && !AssetManager::isCachedFileArray(bundles)) {
        const bool accepted = co_await AcceptsDownload(AssetManager::DownloadSize(bundles));
        if (!accepted) co_return Complete(false);
    }
    // A question about leaving the scene would stay within reach above the loading screen.
    popups::BasePopupManager::Instance().CloseBasicMesPopup();
    core::AudioManager::AudioStopMusic(kMusicFadeSeconds);
    session::ResourceManager::Instance().ResourceLoad(std::move(bundles), moveType);
    // Reports that loading has been handed over; nothing here waits for it to finish.
    Complete(true);
}

void TitleStartManager::Complete(bool started) {
    // A title entry that does not start leaves open what was open before it: from the lobby,
    // nothing.
    if (const auto before = std::exchange(mTitleBefore, std::nullopt); before && !started) {
        Store().OpenTitle(*before);
    }
    // Comes after the title is put back, so the callback sees the restored state. The member is
    // emptied before the call, because the callback may start a new entry, whose own callback must
    // not be wiped out.
    if (const auto callBack = std::exchange(mCallBack, nullptr)) callBack(started);
}

void TitleStartManager::GiveUp(const net::Outcome& outcome) {
    // Dropping the callback first makes Complete put the earlier title back without telling the
    // caller. After any other failure the caller hears false.
    if (outcome.IsAbandoned()) mCallBack = nullptr;
    Complete(false);
}

Task<> TitleStartManager::StroyAssetUnLoad() {
    // The handle is kept so that EnterChapter can see the release running and wait for it before
    // it checks which bundles are cached.
    mUnloading = StartAsync(UnloadBehindCurtain());
    co_await mUnloading;
}

Task<> TitleStartManager::UnloadBehindCurtain() {
    co_await engine::Seconds(kUnloadDelay);
    // The list is read after the delay, so an address that ClosetStart has struck out in the
    // meantime stays loaded.
    AssetManager::Instance().unloadPool(mStoryResourceList);
}

Task<> ServiceTitleEntry::InitializeDressData() {
    return TitleStartManager::Instance().InitializeDressData();
}

Task<> ServiceTitleEntry::InitializeStoryData() {
    return TitleStartManager::Instance().InitializeStoryData();
}

Task<> ServiceTitleEntry::StroyAssetUnLoad() {
    return TitleStartManager::Instance().StroyAssetUnLoad();
}

void ServiceTitleEntry::StoryAssetListReset() {
    // Asks for an existing manager only: where there is none, there is no list to clear.
    if (const auto manager = TitleStartManager::Existing()) manager->StoryAssetListReset();
}

}  // namespace quillmere::lobby
