/*
 * Carries a player from the current scene to a story or to a title's home, fetching the title's
 * bundles on the way. A load locks input, fades in the panels and hands the bundle list to the
 * asset manager, whose progress reports move the bar through a tween. Completion waits for the bar
 * itself to show 100, then changes scene and fades the panels out. An empty list goes straight to
 * the scene change. A load counter and two task handles let a new load, or a return to the intro,
 * cut off what an earlier load still had pending.
 */
#include "session/delivery/resource_manager.h"

#include <span>

#include "core/constants.h"
#include "core/debug.h"
#include "core/ports/action_characters_port.h"
#include "core/ports/popup_port.h"
#include "core/ports/ports.h"
#include "core/ports/title_entry_port.h"
#include "core/prefs/prefs.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/resource_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::session {
namespace {

using core::BCSceneManager;
using core::Port;
using core::Prefs;
using core::UIControlManager;
using engine::Seconds;
using engine::Task;
using Enums::MoveType;
using Enums::Scene;
using ui::TextTranslator;

/// How long the slide curtain takes to cover the screen.
constexpr float kCurtainSeconds = 0.35f;
constexpr int kPreloadedCharacters = 3;
/// Characters with higher numbers are shared between titles.
constexpr int kLastTitleCharacter = 100;

/// An empty record when the catalogue lacks it.
Ptr<records::TitleData> CurrentTitle() {
    // Callers dereference the result without a null check, so a missing title must still yield a
    // record.
    const auto title = Store().GetTitleData(Store().seqTitle);
    return title ? title : std::make_shared<records::TitleData>();
}

std::string DownloadMessage(const ResourceManager::BundleList& bundles) {
    if (AssetManager::isCachedFileArray(bundles)) {
        return TextTranslator::Translate("{Text_mes_15_2}");
    }
    return ui::Phrase("{Text_mes_15}",
                      UGUIUtil::GetDataStringSize(AssetManager::DownloadSize(bundles), 1));
}

/// A title chosen from the recommendations after a story takes the place of that story's scenes.
/// They could not be returned to, and a scene can be on the stack only once.
BCSceneManager::ACTION PrepareEntry() {
    // Changes the stack as well as choosing the action, so it belongs right before the scene load
    // that uses its answer. From any scene but the recommendations it touches nothing and answers
    // push.
    BCSceneManager& stack = BCSceneManager::Instance();
    if (stack.GetSceneName() != "Scene_TitleRecomm") return BCSceneManager::ACTION_PUSH;
    stack.ForgetScene("Scene_DressRoom");
    return BCSceneManager::ACTION_REPLACE;
}

// The story data must be in place before the scene that reads it is asked for. The stack is
// examined only after that wait, so the action fits the scene that is current by then.
Task<> OpenStory() {
    co_await Port<core::TitleEntryPort>().InitializeStoryData();
    const std::string firstChapter = engine::Format(Prefs::CHAPTER_FIRST, Store().seqTitle);
    if (Prefs::GetBool(firstChapter, true)) Prefs::SetBool(firstChapter, false);
    UIControlManager::Instance().LoadScene(
        PrepareEntry(), CurrentTitle()->isOld() ? Scene::Scene_Story : Scene::Scene_Game);
}

/// Goes back to the title's home if it is on the stack, and else opens it by `action`.
void OpenHome(BCSceneManager::ACTION action) {
    ResourceManager::SkeletonAssetLoad();
    // For a closet move from the recommendations, the argument PrepareEntry() has already made the
    // stack forget this scene, so the check looks at the changed stack. Otherwise a home still on
    // the stack overrides whatever action the caller passed.
    if (BCSceneManager::Instance().IsContainsScene("Scene_DressRoom")) {
        action = BCSceneManager::ACTION_POPFORNAME;
    }
    UIControlManager::Instance().LoadScene(action, Scene::Scene_DressRoom);
}

}  // namespace

QM_COMPONENT(ResourceManager);

void ResourceManager::Describe(engine::Schema<ResourceManager>& s) {
    QM_FIELD(mInputLock);
    QM_FIELD(Image_BG);
    QM_FIELD(mAssetAni);
    QM_FIELD(mAsset_Down);
    QM_FIELD(Text_TMI);
    QM_FIELD(Text_memory);
    QM_FIELD(Text_persent);
    QM_FIELD(_downloadGroup);
    QM_FIELD(_downloadProgressbar);
    QM_FIELD(_interpolateDuration);
}

void ResourceManager::OnStart() {
    // IsLoading() reads the input lock, so a load whose lock has already opened is left to finish
    // fading its panels.
    BCSceneManager::Instance().SceneChageStart.Add(*this, [this](const std::string& scene) {
        if (scene == engine::EnumName(Scene::Scene_Intro) && IsLoading()) Abandon();
    });
}

void ResourceManager::Abandon() {
    // An error popup may still be open. Its retry remembers the old count, say 3, finds 4 here and
    // does nothing.
    ++mAttempt;
    // These open the story too, whose tables the intro releases: no story starts on what is gone.
    mLoading.Stop();
    mCompletion.Stop();
    AssetManager& assets = AssetManager::Instance();
    assets.Terminate(std::nullopt);
    assets.downloadCountProgress = nullptr;
    assets.downloadComplete = nullptr;
    _progressVisualizer.Kill();
    for (const auto& panel : mAsset_Down) {
        engine::KillTweens(panel);
        panel->SetActive(false);
    }
    UIControlManager::Instance().ShowIndicator(false);
    // The stopped tasks no longer reach the end of ChangeScene(), which normally opens the lock,
    // so it has to be opened here.
    mInputLock->SetActive(false);
}

void ResourceManager::ResourceLoad(BundleList bundles, MoveType moveType) {
    ++mAttempt;
    mMoveType = moveType;
    mInputLock->SetActive(true);
    // The last load may still be waiting to hide the panels.
    mCompletion.Stop();
    for (const auto& panel : mAsset_Down) {
        engine::KillTweens(panel);
        panel->SetActive(false);
    }
    if (Image_BG) Image_BG->SetTexture(nullptr);
    mLoading = StartAsync(bundles.empty() ? ChangeScene() : ResourceLoding(std::move(bundles)));
}

// Takes the list by value because it is used again after the artwork wait, when the caller's copy
// is gone.
Task<> ResourceManager::ResourceLoding(BundleList bundles) {
    UIControlManager::Instance().ShowIndicator();
    co_await LoadArtwork();
    UIControlManager::Instance().ShowIndicator(false);

    for (const auto& panel : mAsset_Down) {
        // Transparent before active, so that no panel flashes up at the alpha the last load left.
        panel->SetAlpha(0);
        panel->SetActive(true);
    }
    for (const auto& player : mAssetAni) player->Play("AssetLodingAni_In");
    core::TimeScaleManager::Instance().ResetTimeScale();
    AssetDownload(bundles);

    co_await Seconds(0.3);
    Port<core::PopupPort>().CloseTitleProloguePopup();
}

Task<> ResourceManager::LoadArtwork() {
    const std::string path = CurrentTitle()->loading_wait_room_url;
    engine::Future<std::shared_ptr<engine::Texture>> artwork;
    FileDownManager::Instance().GetImageLoad(path, Store().GetImageCrcData(path), artwork.Setter());
    const auto texture = co_await artwork;
    Image_BG->SetTexture(texture);
    // Without a texture the image is switched off, and the load goes on with no picture.
    Image_BG->SetEnabled(texture != nullptr);
    if (texture) Image_BG->SetNativeSize();
}

void ResourceManager::AssetDownload(const BundleList& bundles) {
    UIControlManager::Instance().ToastOFF();
    AssetManager& assets = AssetManager::Instance();
    assets.downloadCountProgress = Guard([this](float progress, int index, int total) {
        onDownLoadCountProgress(progress, index, total);
    });
    assets.downloadComplete = Guard([this] { onDownLoadComplete(); });

    // Comes before the fade and the request: it empties the bar, and it makes the group
    // transparent so that the fade has something to do.
    reset();
    ShowTip();
    Text_memory->SetText(DownloadMessage(bundles));
    engine::TweenFade(_downloadGroup, 1, 1).OnKill(Guard([this] { _downloadGroup->SetAlpha(1); }));

    std::vector<std::string> paths;
    std::vector<int> versions;
    // The two lists run in parallel: the version at an index belongs to the path at the same
    // index.
    for (const auto& bundle : bundles) {
        paths.push_back(Constants::AssetBundlePath(bundle->url));
        versions.push_back(bundle->version);
    }
    RequestBundles(std::move(paths), std::move(versions));
}

void ResourceManager::ShowTip() {
    const std::vector<std::string> tips = CurrentTitle()->localization_tmi_list;
    std::string tip;
    if (!tips.empty()) {
        engine::Random& random = engine::World::Current().GetRandom();
        tip = Store().GetLocalizationData(tips.at(random.Range(0, static_cast<int>(tips.size()))));
    }
    // Set even when the title has no tips, which clears the tip of the previous load.
    Text_TMI->SetText(tip);
}

void ResourceManager::RequestBundles(std::vector<std::string> paths, std::vector<int> versions) {
    // Holds its own copies of the lists, since the popup is answered long after this call has
    // returned. A retry keeps the same attempt number, so it can fail and be retried again.
    const auto retry = Guard([this, paths, versions, attempt = mAttempt](int) {
        if (attempt != mAttempt) return;
        downLoadReset();
        RequestBundles(paths, versions);
    });
    AssetManager::Instance().assetBundleRequestArray(
        paths, versions, Store().seqTitle, Guard([this, retry](bool success, int) {
            // Nothing to do on success: the downloadComplete callback carries the load forward. On
            // failure the tween stops first, so the bar stands still at the value downLoadReset()
            // will hold.
            if (success) return;
            _progressVisualizer.Kill();
            Port<core::PopupPort>().OpenErrorMesPopup(AssetManager::Instance().FailureText(),
                                                      retry);
        }));
}

void ResourceManager::reset() {
    _progressVisualizer.Kill();
    _RedownProgress = -1;
    _downloadGroup->SetAlpha(0);
    ShowProgress(0);
}

// The target is the share of the whole list: index 2 at progress 0.5 out of 4 gives 0.625. Each
// report replaces the running tween and starts from the value now shown, so the bar does not jump.
void ResourceManager::onDownLoadCountProgress(float progress, int index, int total) {
    _progressVisualizer.Kill();
    _progressVisualizer = engine::TweenValue(*this, _visualProgress, (index + progress) / total,
                                             _interpolateDuration, [this](float value) {
                                                 // After a retry at 0.6 the threshold is 0.6, so a
                                                 // tween towards 0.1 shows nothing and the bar stays;
                                                 // one towards 0.7 moves it again. A fresh load has
                                                 // -1, which lets every value from 0 up through.
                                                 if (value > _RedownProgress) ShowProgress(value);
                                             });
}

void ResourceManager::ShowProgress(float value) {
    constexpr float kNearlyFull = 1 - 1e-6f;
    _visualProgress = value;
    // Truncation keeps 0.999 at 99%, so 100 appears only at the end. The tolerance matters because
    // completion waits for 100: a final value a rounding error below 1 would otherwise stay at 99
    // and the wait would not end.
    mShownPercent = value > kNearlyFull ? 100 : engine::TruncateToInt(100 * value);
    _downloadProgressbar->SetValue(value);
    Text_persent->SetText(engine::Format("{0}%", mShownPercent));
}

void ResourceManager::onDownLoadComplete() {
    AssetManager::Instance().downloadCountProgress = nullptr;
    AssetManager::Instance().downloadComplete = nullptr;
    mCompletion = StartAsync(delayedDownloadCompleteCallback());
}

Task<> ResourceManager::delayedDownloadCompleteCallback() {
    // The download is over, but the bar trails it by up to the length of a tween; the scene waits
    // for the bar.
    co_await engine::Until([this] { return downloadProgress() >= 100; });
    co_await Port<core::TitleEntryPort>().InitializeDressData();
    co_await ChangeScene();

    // Gone behind the closed curtain, so that it opens on the new scene.
    for (const auto& panel : mAsset_Down) {
        // Delay and fade end after 0.45 seconds, well within the one-second wait that precedes
        // switching the panels off.
        engine::TweenFade(panel, 0, 0.1f).SetDelay(kCurtainSeconds);
    }
    co_await Seconds(1);
    for (const auto& panel : mAsset_Down) panel->SetActive(false);
}

Task<> ResourceManager::ChangeScene() {
    // Within the load, so that leaving for the intro stops it; the lock opens even when it fails.
    try {
        co_await OpenDestination();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    mInputLock->SetActive(false);
}

Task<> ResourceManager::OpenDestination() {
    if (mMoveType == MoveType::Story) {
        co_await OpenStory();
    } else if (mMoveType == MoveType::Closet) {
        OpenHome(PrepareEntry());
    } else {
        // Started but not awaited, so the home opens without waiting for the unloading.
        StartAsync(Port<core::TitleEntryPort>().StroyAssetUnLoad());
        OpenHome(BCSceneManager::ACTION_REPLACE);
    }
}

void ResourceManager::SkeletonAssetLoad() {
    if (CurrentTitle()->isOld()) return;
    const auto& characters = Store().userData()->userTitleCharacterData();
    // The count is capped at the list's size because a span's first() must not be asked for more
    // elements than there are.
    for (const auto& character :
         std::span(characters)
             .first(std::min<std::size_t>(characters.size(), kPreloadedCharacters))) {
        const auto idx = Port<core::ActionCharactersPort>().FindCharacterIdx(character->id);
        if (!idx) continue;
        // For title 12, character 100 gives "title_12_ch_100_SkeletonData" while character 101
        // gives "c101_SkeletonData".
        AssetManager::Instance().getSkeleton(
            *idx <= kLastTitleCharacter
                ? engine::Format("title_{0}_ch_{1}_SkeletonData", Store().seqTitle, *idx)
                : engine::Format("c{0}_SkeletonData", *idx));
    }
}

}  // namespace quillmere::session
