/*
 * Fills banners from their records, routes a tap by the record's type and turns the pages of a
 * banner strip on a timer. A group creates an item for each banner that has a known view type and
 * is running, then hands over the record through `BannerSetting`. That call must come before a
 * tap, because `OnClick` reads the stored record. The strip works apart from this and keeps one
 * waiting task, which is started anew when it is enabled or a drag ends.
 */
#include "lobby/pages/banners.h"

#include <map>

#include "core/audio/audio_manager.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/pages/listing.h"
#include "lobby/shell/scene_main.h"
#include "popups/base_popup_manager.h"
#include "records/events/notice_data.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "ui/scroll/ugui_scroll_snap.h"

namespace quillmere::lobby {

using namespace engine;
using popups::BasePopupManager;
using session::Store;
using Banner = records::BannerData::Banner;

namespace {

constexpr double kTurnSeconds = 5;

const std::map<std::string_view, std::string_view> kBannerTemplates = {
    {"EVENT_BANNER", "Prefab_Banner_Event"},
    {"BIG_GROUP", "Prefab_Banner_Bic"},
    {"SMALL", "Prefab_Banner_Small"},
    {"MIDDLE_GROUP", "Prefab_Banner_Mid"},
};

void PlayClick() {
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::platform_button);
}

// The click sounds only once the notice is found, so a tap on a banner whose notice is missing
// from the list stays silent and opens nothing.
void OpenNotice(int seqNotice) {
    const auto notice = records::FindBy(Store().noticeData->notice_list,
                                        &records::NoticeData::NoticeList::seq_notice, seqNotice);
    if (!notice) return;
    PlayClick();
    BasePopupManager::Instance().OpenNoticePromotionPopup(notice, notice->tag_type, false);
}

/// The host would also open a mail address, which a banner may not.
void OpenWebPage(const std::string& url) {
    if (IsWebAddress(url)) Host::Current().OpenUrl(url);
}

}  // namespace

QM_COMPONENT(PreBanner);

void PreBanner::Describe(Schema<PreBanner>& s) {
    QM_FIELD(Image_Banner);
    QM_FIELD(Image_Bic_Banner);
    QM_FIELD(Text_summary);
    QM_METHOD(OnClick);
}

void PreBanner::BannerSetting(records::Ptr<Banner> banner) {
    mBannerData = std::move(banner);
    const std::string& url = mBannerData->image_url;
    // Either image field may be left empty by a template, and whichever is set gets the picture:
    // the raw image takes the texture as it is, the other needs a sprite made from it. A load that
    // brings no texture leaves both as they were.
    session::FileDownManager::Instance().GetImageLoad(
        url, Store().GetImageCrcData(url), Guard([this](std::shared_ptr<Texture> texture) {
            if (!texture) return;
            if (Image_Banner) Image_Banner->SetTexture(texture);
            if (Image_Bic_Banner) Image_Bic_Banner->SetSprite(Sprite::FromTexture(texture));
        }));

    if (!Text_summary) return;
    const auto title = Store().GetTitleData(mBannerData->link_to_title);
    // An unknown title clears the text, so that no summary from the template or an earlier record
    // stays on the banner.
    Text_summary->SetText(title ? Store().GetLocalizationData(title->short_summary) : "");
}

void PreBanner::OnClick() {
    const std::string& type = mBannerData->type;
    if (type == "LINK_TO_NOTICE") {
        OpenNotice(mBannerData->link_to);
    } else if (type == "LINK_TO_TITLE") {
        PlayClick();
        BasePopupManager::Instance().OpenTitleProloguePopup(mBannerData->link_to_title);
    } else if (type == "LINK_TO_URL") {
        OpenWebPage(mBannerData->url);
    } else if (type == "LINK_TO_SHOP") {
        PlayClick();
        BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::PACKAGE);
    } else if (const auto lobby = SceneMain::Find(); lobby && type == "LINK_TO_EVENT") {
        // Reached only while the main scene can be found, since that scene opens the events.
        // Without it, or with a type not listed here, the tap has no effect.
        PlayClick();
        lobby->OpenEvent();
    }
}

QM_COMPONENT(PreSubGroupBanner);

void PreSubGroupBanner::Describe(Schema<PreSubGroupBanner>& s) {
    QM_FIELD(Text_Name);
    QM_FIELD(mContent);
}

void PreSubGroupBanner::BannerSetting(const records::List<Banner>& banners,
                                      const std::string& groupName) {
    if (Text_Name) Text_Name->SetText(groupName);
    // Read once before the loop, so that all banners of the group are judged by the same moment.
    const double now = Store().serverTimestamp();
    for (const auto& banner : banners) {
        const auto view = kBannerTemplates.find(banner->view_type);
        if (view == kBannerTemplates.end() || !banner->IsShownAt(now)) continue;
        CreateItem(view->second, mContent)->GetComponent<PreBanner>()->BannerSetting(banner);
    }
    // Counts what was created, not what the list holds: five banners that have all run out add no
    // child, and an empty content hides the row.
    SetActive(mContent->ChildCount() > 0);
}

QM_COMPONENT(TopBannerAutoScrolling);

void TopBannerAutoScrolling::Describe(Schema<TopBannerAutoScrolling>& s) {
    QM_FIELD(mUGUIScrollSnap);
}

void TopBannerAutoScrolling::ScrollStart() {
    // Enabling and the end of a drag both lead here. Without this stop a second endless loop would
    // run beside the first and the pages would turn too often.
    StopAllTasks();
    if (IsActive()) StartTask(TurnPages());
}

// Waits before each turn, so a strip of three pages that starts on the first shows the second
// after 5 seconds, the third after 10 and the first again after 15. The loop has no exit of its
// own and runs until its task is stopped.
Task<> TopBannerAutoScrolling::TurnPages() {
    while (true) {
        co_await RealSeconds(kTurnSeconds);
        // A turn never goes past the last page, where the strip would stop for good.
        if (mUGUIScrollSnap->OnLastPage()) {
            mUGUIScrollSnap->FirstItem();
        } else {
            mUGUIScrollSnap->NextItem(true);
        }
    }
}

}  // namespace quillmere::lobby
