#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/call_back_manager.h"
#include "core/enums.h"
#include "core/scene/popup_manager.h"
#include "engine/base/date_time.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
class Sprite;
}
namespace quillmere::lobby {
class PopPrologue;
}
namespace quillmere::records {
struct GiftData;
struct NoticeList;
}  // namespace quillmere::records

namespace quillmere::popups {

/// The one door to the popups that every screen shares. Texts arrive translated, and answers come
/// later, when the popup closes. The back key closes a message box without an answer.
///
/// Each popup is made on first use from the template that it registers beside its class, and
/// each entry below is written in the source file of its popup's topic.
class BasePopupManager final : public core::PopupManager {
public:
    static void Describe(engine::Schema<BasePopupManager>& s);
    /// The one made last. Throws when no scene holds one.
    static BasePopupManager& Instance();
    static engine::Ref<BasePopupManager> Existing() { return *sInstance; }

    // ---- Message boxes (message_boxes.cpp). The confirming or only button answers YES, the
    // other one NO, and a tap beside the box CLOSE. An empty label takes the usual word. The
    // entries that return the popup they opened can be awaited: `co_await
    // BasePopupManager::Instance().OpenBasicMesPopup(text)->Answered()`.

    /// Lies above every other popup, and only its button closes it.
    engine::Ref<core::UILayer> OpenErrorMesPopup(std::string_view text, CALLBACK callback = {},
                                                 std::any data = {});
    engine::Ref<core::UILayer> OpenBasicMesPopup(std::string_view text,
                                                 Enums::ButtonType btnType = Enums::ButtonType::one,
                                                 CALLBACK callback = {}, std::any data = {},
                                                 std::string_view yes = {},
                                                 std::string_view no = {});
    engine::Ref<core::UILayer> OpenBasicMesPopup(std::string_view title, std::string_view text,
                                                 std::string_view tip, Enums::ButtonType btnType,
                                                 CALLBACK callback = {}, std::any data = {},
                                                 std::string_view yes = {},
                                                 std::string_view no = {}, bool popBg = true);
    /// A question that cannot be dismissed.
    engine::Ref<core::UILayer> OpenAgeNoticePopup(std::string_view text, CALLBACK callback,
                                                  bool popBg = true);
    engine::Ref<core::UILayer> OpenSizeMesPopup(std::string_view text, CALLBACK callback);
    /// YES is the wish to go to the shop.
    void OpenBasicMesPopupWithGems(int gemAmount, Enums::ButtonType btnType, CALLBACK callback = {},
                                   std::any data = {});
    void OpenPurchasePopup(std::string_view title, std::shared_ptr<engine::Sprite> thumbnail,
                           std::string_view text, Enums::PayType payType, int finalPrice,
                           int rawPrice, Enums::ButtonType btnType, CALLBACK callback = {},
                           std::any data = {}, std::string_view yes = {}, std::string_view no = {});

    // ---- Small popups

    engine::Ref<core::UILayer> OpenRewardPopup(std::string_view title, std::string_view itemName,
                                               std::string_view iconType, CALLBACK callback = {},
                                               std::any data = {});
    engine::Ref<core::UILayer> OpenRewardPopup(std::string_view title, std::string_view itemName,
                                               Enums::RewardType iconType, CALLBACK callback = {},
                                               std::any data = {});
    /// The reward flows announce gems here; no effect is shown for them.
    void OpenGemEffectPopup(int count) {}
    void OpenGemEffectPopup(const records::GiftData& gift) {}
    /// YES asks for a video, NO for the hint package.
    void OpenChoiceHint(bool btnProduct, CALLBACK callback);
    void OpenResetReturn(Enums::ReturnType type, CALLBACK callback);
    void OpenServerChangePopup(CALLBACK callback);
    engine::Ref<core::UILayer> OpenMigrationPopup(CALLBACK callback);
    engine::Ref<core::UILayer> OpenMigrationResultPopup(std::string_view text, CALLBACK callback);
    /// Only YES is consent: it comes from the start button and from nothing else.
    engine::Ref<core::UILayer> OpenUlvoTerms(CALLBACK callback);
    void OpenNoticePromotionPopup(std::shared_ptr<records::NoticeList> noticeData,
                                  std::string noticeType, bool Today);
    void TutorialPopup(engine::Ref<engine::Object> tutorialPop) { OpenPopup(tutorialPop); }

    // ---- The lobby's popups (src/lobby)

    void OpenTitleProloguePopup(int seq_title, bool firstPage = false, bool recommend = false);
    /// Also closes the recommendation that it was opened from, without that one's callback.
    void CloseTitleProloguePopup();
    /// Made on first use, and kept.
    engine::Ref<lobby::PopPrologue> GetPopPrologue();
    void RecommendTitlePopup(CallBackManager::CallBackAction closeCallback);
    /// Whether the current title has a package on sale.
    bool TitlePackageCheck() const;

    // ---- Popups of the shop, the events and the title home

    void OpenShopPopup(Enums::ShopTap type, CALLBACK callback = {});
    engine::Ref<core::UILayer> OpenOptionPopup();
    void OpenGiftCheckPopup(CALLBACK callback = {});
    void OpenGiftPopup(CALLBACK callback = {});
    engine::Ref<core::UILayer> OpenGiftIdenPopup(const records::GiftData& giftData,
                                                 CALLBACK callback = {});
    /// `obj` is not used.
    void MissionEventPopup(engine::Ref<engine::Object> obj = {});
    /// Opens the mission popup; neither argument is used.
    void OpenOfferwallPopup(engine::Ref<engine::Object> popup = {}, CALLBACK callback = {});
    void OpenConnectionEventPopup(CallBackManager::CallBackAction closeCallback);
    void OpenSubscribePackagePopup(Enums::SubscribeShopType type,
                                   CallBackManager::CallBackAction closeCallback);
    engine::Ref<core::UILayer> OpenAttentVideoPopup(std::string_view itemName,
                                                    CALLBACK callback = {});
    engine::Ref<core::UILayer> OpenRouletteVideoPopup(CALLBACK callback = {});
    /// The product is named by its id in the catalogue.
    void OpenPackageDetail(std::int64_t seq_product, CALLBACK callback = {});
    void OpenPackageOne(std::int64_t seq_product, bool todayCheck, CALLBACK callback = {});
    void OpenPreminumPackage(CallBackManager::CallBackBool callBack);
    void TitlePackagePopup(engine::Ref<engine::Object> content, bool Popup);
    void OpenDressBuyPopup(std::string_view dressName, int price, CALLBACK callback);
    void OpenStoreReviewPopup(engine::DateTime nextRequestDate, CALLBACK callback = {});

    // ---- Closing

    /// Answers CLOSE from every open popup. The error box goes too, and answers nobody.
    void CloseAllPopup();
    /// Answers CLOSE from every popup, open or not, and clears the shared dimmer.
    void PopupAllClose();
    void CloseBasicMesPopup();
    bool IsErrorShown() const;

    engine::Ref<engine::Object> GetPopPanel() const { return Popup_Panel; }
    engine::Ref<engine::Object> PanelFor(core::Panel panel) const override;

    /// Holds the popups that fill the screen, and those made from templates.
    engine::Ref<engine::Object> Popup_Panel;
    /// Holds the small boxes, which lie above them.
    engine::Ref<engine::Object> Popup_Panel_Safe;

private:
    void OnCreate() override;

    /// Answers CLOSE to `callback` a frame later: what an entry whose popup is missing does.
    void AnswerClose(CALLBACK callback);
    void Later(CallBackManager::CallBackAction action);

    std::vector<engine::Ref<engine::Object>> PanelPopups() const;

    static inline engine::WorldLocal<engine::Ref<BasePopupManager>> sInstance;
};

}  // namespace quillmere::popups
