/*
 * Shows one notice as a picture in a popup of its own. The manager's method makes the object,
 * hands it the notice and then opens it. The setup shows the loading object and asks for the
 * image, and the callback swaps that object for the picture. Presses reach one handler, which
 * tells the buttons apart by name. Closing stores the wish to hide the notice and destroys the
 * object.
 */
#include "popups/notices/pop_promotion.h"

#include "core/scene/ui_layer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_element.h"
#include "engine/host/host.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"
#include "session/delivery/file_down_manager.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(PopPromotion);

void BasePopupManager::OpenNoticePromotionPopup(
    std::shared_ptr<records::NoticeData::NoticeList> noticeData, std::string noticeType,
    bool Today) {
    // Made anew each time: it destroys itself when it closes.
    const Ref<Object> popup = Instantiate("New/Popup/Popup_Promotional", parentPopupObj);
    popup->GetComponent<PopPromotion>()->PromotionSetting(std::move(noticeData),
                                                          std::move(noticeType), Today);
    OpenPopup(popup);
}

void PopPromotion::Describe(Schema<PopPromotion>& s) {
    QM_FIELD(Image_Promotion);
    QM_FIELD(TodayCheck);
    QM_FIELD(Check_icon);
    QM_FIELD(Loding);
    QM_FIELD(mLargestPicture);
    QM_METHOD(OnClick);
}

void PopPromotion::PromotionSetting(records::Ptr<records::NoticeData::NoticeList> noticeData,
                                    std::string noticeType, bool Today) {
    mNoticeData = std::move(noticeData);
    mNoticeType = std::move(noticeType);
    mToday = Today;
    TodayCheck->SetActive(mToday);
    // Drawn from the flag, which starts false, so the tick is hidden until the player presses it.
    Check_icon->SetActive(mTodayCheck);
    Loding->SetActive(true);
    Image_Promotion->SetActive(false);

    const std::string& image = mNoticeData->image;
    session::FileDownManager::Instance().GetImageLoad(
        image, session::CacheDataManager::Instance().GetImageCrcData(image),
        Guard([this](std::shared_ptr<Texture> texture) { ShowPicture(std::move(texture)); }));
}

void PopPromotion::ShowPicture(std::shared_ptr<Texture> texture) {
    // Without a texture the picture stays hidden and the loading object stays on.
    if (!texture) return;
    Image_Promotion->SetTexture(std::move(texture));
    Image_Promotion->SetNativeSize();
    Transform& picture = Image_Promotion->GetTransform();
    const Vec2 room = mLargestPicture / picture.Size();
    // One factor for both sides keeps the proportions, and the 1 keeps a small picture from
    // growing. With room for 600 x 800, a picture of 1200 x 1000 gives 0.5 and 0.8, so it becomes
    // 600 x 500. The template must set `mLargestPicture`, as its default of zero shrinks
    // everything to nothing.
    picture.SetSize(picture.Size() * std::min({1.f, room.x, room.y}));
    // Taken after the shrinking, so that the button is as high as the picture now shown.
    GetObject()
        .FindDeep("Button_Click")
        ->GetComponent<LayoutElement>()
        ->SetPreferredHeight(picture.Size().y);
    Image_Promotion->SetActive(true);
    Loding->SetActive(false);
}

void PopPromotion::OnClick(Ref<Object> button) {
    if (button->Name() == "Button_Click") {
        FollowLink();
    } else if (button->Name() == "Button_check") {
        mTodayCheck = !mTodayCheck;
        Check_icon->SetActive(mTodayCheck);
        // The tick also closes the popup, and `OnDisable` then stores it.
        GetComponent<core::UILayer>()->OnClickBtClose();
    }
}

void PopPromotion::FollowLink() const {
    const std::string& link = mNoticeData->url_link;
    if (mNoticeType == "TITLE") {
        BasePopupManager::Instance().OpenTitleProloguePopup(mNoticeData->seq_title);
    } else if (IsWebAddress(link)) {
        Host::Current().OpenUrl(link);
    }
}

void PopPromotion::OnDisable() {
    // The notice is remembered by its image name, and only when the popup offered the choice.
    if (mToday && mTodayCheck) session::DataManager::TodayPopSave(mNoticeData->image, true);
    GetObject().Destroy();
}

}  // namespace quillmere::popups
