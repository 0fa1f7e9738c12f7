#include "lobby/lobby_helpers.h"

#include "core/scene/ui_layer.h"
#include "core/util/ugui_util.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/scene/assets.h"
#include "lobby/shop/in_app_manager.h"
#include "net/network_manager.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "session/cache_data_manager.h"
#include "story/commands/inserts/illust_obj.h"
#include "ui/text/toast.h"

namespace quillmere::lobby {

using namespace engine;
using session::CacheDataManager;

namespace {

constexpr int kLocalizedNameLength = 18;
constexpr int kPlainNameLength = 13;

std::string Localized(const std::string& id) {
    return CacheDataManager::Instance().GetLocalizationData(id);
}

/// A key that is no number, such as one with a "/", names product 0.
std::string ProductName(const std::string& giftItemKey) {
    const auto product =
        InAppManager::Instance().GetProductData(TryParseLong(giftItemKey).value_or(0));
    return product ? Localized(product->product_name) : "";
}

}  // namespace

RewardText GetGiftListText(const records::GiftData& gift) {
    const std::string& type = gift.gift_type;
    if (type == "PACKAGE" || type == "MONTH_SUB" || type == "PRODUCT") {
        return {.name = ProductName(gift.gift_item_key)};
    }
    const auto& key = gift.localization_platform_message;
    const bool holdsProduct =
        gift.content_main_type == static_cast<int>(Enums::ContentMainType::Product);
    return {.name = key ? UGUIUtil::TextLine(Localized(*key), kLocalizedNameLength)
                        : UGUIUtil::TextLine(gift.message, kPlainNameLength),
            .mes = holdsProduct ? ProductName(gift.gift_item_key) : gift.contents};
}

RewardText GetRewardText(std::int64_t item_info_id) {
    const CacheDataManager& store = CacheDataManager::Instance();
    const auto item = store.GetTotalItemInfData(item_info_id);
    RewardText text{.imageName = item->post_icon_image};
    if (!item->localization_item_info.empty()) text.mes = Localized(item->localization_item_info);
    if (const auto title = item->seq_title != 0 ? store.GetTitleData(item->seq_title) : nullptr) {
        text.name = Localized(title->localization_name);
    }
    return text;
}

void AppShare(int seqTitle) {
    if (const auto title = CacheDataManager::Instance().GetTitleData(seqTitle)) {
        platform::QUIBManager::shared().ShowShare(Localized(title->localization_share), "");
    }
}

void OpenIllust(std::string tempPath, Ref<Object> illust) {
    const auto viewer =
        popups::BasePopupManager::Instance().OpenPopup(Assets::FindTemplate("lobby/IllustViewer"));
    const auto shown = UGUIUtil::AddChild(viewer->GetObject().Find("IllustContent"), illust);
    shown->SetActive(true);
    if (const auto picture = shown->GetComponent<commands::IllustObj>()) {
        picture->Initialize(std::move(tempPath));
    }
}

bool GetFavorite(int seqTitle) {
    const auto title = CacheDataManager::Instance().GetTitleData(seqTitle);
    return title && title->favorite_yn > 0;
}

void SetFavorite(int seqTitle, bool onOff, CallBackManager::CallBackBool callBack) {
    net::NetworkManager::Instance().UserFavoriteAction(
        seqTitle, onOff, [callBack = std::move(callBack)](const auto& answer) {
            if (!answer) return;
            const bool isFavorite = answer.value->isFavorite > 0;
            if (callBack) callBack(isFavorite);
            if (!isFavorite) return;
            ui::Toast("{Text_mes_18}");
        });
}

}  // namespace quillmere::lobby
