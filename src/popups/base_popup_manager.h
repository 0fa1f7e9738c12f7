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
#include "records/events/notice_data.h"

namespace quillmere::lobby {
class PopPrologue;
}

namespace quillmere::popups {

/// The one door to the popups that every screen shares. Texts arrive translated, and answers come
/// later, when the popup closes. The back key closes a message box without an answer.
class BasePopupManager final : public core::PopupManager {
public:
    static void Describe(engine::Schema<BasePopupManager>& s);
    /// The one made last. Throws when no scene holds one.
    static BasePopupManager& Instance();
    static engine::Ref<BasePopupManager> Existing() { return *sInstance; }

    // The entries that return the popup they opened can be awaited: `co_await
    // BasePopupManager::Instance().OpenBasicMesPopup(text)->Answered()`.

    // ---- Message boxes. The confirming or only button answers YES, the other one NO, and a tap
    // beside the box CLOSE. An empty label takes the usual word.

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

    // ---- Small popups

    void OpenRewardPopup(std::string_view title, std::string_view itemName,
                         std::string_view iconType, CALLBACK callback = {}, std::any data = {});
    void OpenRewardPopup(std::string_view title, std::string_view itemName,
                         Enums::RewardType iconType, CALLBACK callback = {}, std::any data = {});
    /// The reward flows announce gems here; no effect is shown for them.
    void OpenGemEffectPopup(int count) {}
    /// YES asks for a video, NO for the hint package.
    void OpenChoiceHint(bool btnProduct, CALLBACK callback);
    void OpenResetReturn(Enums::ReturnType type, CALLBACK callback);
    void OpenServerChangePopup(CALLBACK callback);
    engine::Ref<core::UILayer> OpenMigrationPopup(CALLBACK callback);
    engine::Ref<core::UILayer> OpenMigrationResultPopup(std::string_view text, CALLBACK callback);
    /// Only YES is consent: it comes from the start button and from nothing else.
    engine::Ref<core::UILayer> OpenUlvoTerms(CALLBACK callback);
    void OpenNoticePromotionPopup(std::shared_ptr<records::NoticeData::NoticeList> noticeData,
                                  std::string noticeType, bool Today);
    void TutorialPopup(engine::Ref<engine::Object> tutorialPop) { OpenPopup(tutorialPop); }

    // ---- The lobby's popups (base_popup_manager_lobby.cpp)

    void OpenTitleProloguePopup(int seq_title, bool firstPage = false, bool recommend = false);
    /// Also closes the recommendation that it was opened from, without that one's callback.
    void CloseTitleProloguePopup();
    /// Made on first use, and kept.
    engine::Ref<lobby::PopPrologue> GetPopPrologue();
    void RecommendTitlePopup(CallBackManager::CallBackAction closeCallback);

    // ---- Popups that this client lacks. Each tells its caller, a frame later, that it was closed.

    void OpenShopPopup(Enums::ShopTap type, CALLBACK callback = {});
    void OpenOptionPopup();
    void OpenGiftPopup(CALLBACK callback = {});
    void MissionEventPopup();
    void OpenOfferwallPopup() { MissionEventPopup(); }
    void OpenConnectionEventPopup(CallBackManager::CallBackAction closeCallback);
    void OpenSubscribePackagePopup(Enums::SubscribeShopType type,
                                   CallBackManager::CallBackAction closeCallback);
    void OpenPackageOne(std::int64_t seq_product, bool todayCheck, CALLBACK callback = {});
    void OpenPreminumPackage(CallBackManager::CallBackBool callBack);
    /// Whether the current title has a package on sale.
    bool TitlePackageCheck() const;
    void TitlePackagePopup(engine::Ref<engine::Object> content, bool Popup);
    void OpenDressBuyPopup(std::string_view dressName, int price, CALLBACK callback);
    void OpenStoreReviewPopup(engine::DateTime nextRequestDate, CALLBACK callback = {});

    // ---- Closing

    /// Answers CLOSE from every open popup. The error box goes too, and answers nobody.
    void CloseAllPopup();
    /// Answers CLOSE from every popup, open or not, and clears the shared dimmer.
    void PopupAllClose();
    void CloseBasicMesPopup();
    bool IsErrorShown() const { return Popup_ErrorMes->IsActiveSelf(); }

    engine::Ref<engine::Object> GetPopPanel() const { return Popup_Panel; }

    /// Holds the popups that fill the screen, and those made from templates.
    engine::Ref<engine::Object> Popup_Panel;
    /// Holds the small boxes, which lie above them.
    engine::Ref<engine::Object> Popup_Panel_Safe;

private:
    void OnCreate() override;

    /// Makes `popup` from its template on first use.
    engine::Ref<engine::Object> Provide(engine::Ref<engine::Object>& popup,
                                        std::string_view templateName);
    std::vector<engine::Ref<engine::Object>> PanelPopups() const;
    void AnswerClose(CALLBACK callback);
    void Later(CallBackManager::CallBackAction action);

    static inline engine::WorldLocal<engine::Ref<BasePopupManager>> sInstance;

    engine::Ref<engine::Object> Popup_ErrorMes;
    engine::Ref<engine::Object> Popup_Basic;
    engine::Ref<engine::Object> Popup_SizeMes;
    engine::Ref<engine::Object> Popup_GuideToShop;
    engine::Ref<engine::Object> Popup_Reward;
    engine::Ref<engine::Object> Popup_ChoiceHint;
    engine::Ref<engine::Object> Popup_ResetReturn;
    engine::Ref<engine::Object> Popup_ServerChange;
    engine::Ref<engine::Object> Popup_Migration;
    engine::Ref<engine::Object> Popup_MigrationResult;
    engine::Ref<engine::Object> Popup_UlvoTerms;
    engine::Ref<engine::Object> Popup_Prologue;
    engine::Ref<engine::Object> Popup_RecommendTitle;
};

}  // namespace quillmere::popups
