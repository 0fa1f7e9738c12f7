/*
 * Offers a list of recommended titles in a popup, and can open one of their prologues unasked.
 * RecommendTitlePopup opens the popup and hands it the closing callback; the first Set then starts
 * BuildList, which clones one card for each title in the store's recommendations. A card's tap
 * leads to the prologue popup, while the close button and EndLayer share one way out that runs the
 * callback.
 */
#include "lobby/title/pre_title_recommend.h"

#include "core/audio/audio_manager.h"
#include "core/prefs/prefs.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/markup.h"
#include "popups/base_popup_manager.h"
#include "records/content/lobby_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/base_data.h"
#include "ui/text/text_ex.h"
#include "ui/widgets/server_picture.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using session::CacheDataManager;

/// Titles above this id have no analytics event of their own.
constexpr int kLastTrackedTitle = 100;
/// The `click_event` with which an automatic recommendation opens its prologue.
constexpr int kOpenPrologue = 1;
constexpr float kMusicFadeSeconds = 1;

}  // namespace

QM_COMPONENT(PreRecommendItem);
QM_COMPONENT(PreTitleRecommend);
QM_POPUP(PreTitleRecommend, "Popup_RecommendTitle", "lobby/title/Popup_RecommendTitle",
         Panel::Full);

}  // namespace quillmere::lobby

namespace quillmere::popups {

using namespace engine;

void BasePopupManager::RecommendTitlePopup(CallBackManager::CallBackAction closeCallback) {
    const Ref<lobby::PreTitleRecommend> recommend = Provide<lobby::PreTitleRecommend>();
    OpenPopup(recommend->GetObject());
    core::AudioManager::LocalAudioPlayMusic("sound_bgm_title_suggestion");
    recommend->Set(std::move(closeCallback));
}

}  // namespace quillmere::popups

namespace quillmere::lobby {

void PreRecommendItem::Describe(Schema<PreRecommendItem>& s) {
    QM_FIELD(mainImage);
    QM_FIELD(mainText);
    QM_METHOD(DoOnClick);
}

// Has to run before the card can be tapped, because DoOnClick reads the title's id from the record
// kept here.
void PreRecommendItem::Set(std::shared_ptr<records::TitleRecommendData> data) {
    recommendData = std::move(data);
    ui::ShowServerPicture(mainImage, recommendData->image_url, ui::PictureSize::Native);
    // A story label reads markup, and the tags come from the server.
    mainText->SetText(engine::EscapeMarkup(recommendData->hashtag));
}

void PreRecommendItem::DoOnClick() {
    const auto& store = CacheDataManager::Instance();
    const int seqTitle = recommendData->seq_title;
    // Title 100 still logs `cu_select_title_100`; title 101 logs just the common
    // `cu_start_prologue`.
    if (seqTitle <= kLastTrackedTitle) store.SetQuibLog(Format("cu_select_title_{0}", seqTitle));
    store.SetQuibLog("cu_start_prologue");
    popups::BasePopupManager::Instance().OpenTitleProloguePopup(seqTitle);
}

void PreTitleRecommend::Describe(Schema<PreTitleRecommend>& s) {
    s.Base<UILayer>();
    QM_FIELD(item);
    QM_FIELD(itemContent);
    QM_METHOD(DoOnClickClose);
}

void PreTitleRecommend::OnStart() {
    CacheDataManager::Instance().SetQuibLog("cu_start");
}

void PreTitleRecommend::OnEnable() {
    UILayer::OnEnable();
    core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
}

void PreTitleRecommend::Set(CallBackManager::CallBackAction onClose) {
    closeCallback = std::move(onClose);
    // The exchange yields the old flag, so the first call builds the cards. A later call replaces
    // the callback and leaves the list alone, which keeps the cards from appearing twice.
    if (!std::exchange(isInit, true)) StartAsync(BuildList());
}

Task<> PreTitleRecommend::BuildList() {
    // Sorting works on a local copy of the list, so the store's own order stays as it was. Titles
    // with equal `display_order` keep their order from the store.
    auto titles = CacheDataManager::Instance().titleRecommendData;
    std::ranges::stable_sort(titles, {}, &records::TitleRecommendData::display_order);

    Ref<PreRecommendItem> automatic;
    for (const auto& title : titles) {
        const Ref<PreRecommendItem> card = Clone(item, itemContent);
        card->Set(title);
        card->SetActive(true);
        // If several titles qualify, the last one in display order wins.
        if (title->IsAuto() && title->click_event == kOpenPrologue) automatic = card;
    }
    co_await NextFrame();
    // The player may have closed the popup during the frame's wait, and a prologue must not open
    // after that.
    if (automatic && IsActive()) automatic->DoOnClick();
}

void PreTitleRecommend::DoOnClickClose() {
    session::BaseData::SetUseTitleRecommend(false);
    CacheDataManager::Instance().SetQuibLog("cu_select_main");
    // Emptying the member before the call means a second close finds nothing to run, so the
    // callback runs at most once.
    if (const auto onClose = std::exchange(closeCallback, nullptr)) onClose();
    core::AudioManager::AudioStopMusic(kMusicFadeSeconds);
    CallBackEndLayer();
}

void PreTitleRecommend::EndLayer() {
    // While the layer is showing, ending it goes through the close button's steps, so the setting,
    // the log and the callback are not skipped. Otherwise just the base class's ending is left to
    // do.
    if (isActivated && IsActive()) return DoOnClickClose();
    UILayer::EndLayer();
}

}  // namespace quillmere::lobby
