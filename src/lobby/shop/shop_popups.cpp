// The shared popups' entries for the shop and its offers.

#include "engine/base/format.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "lobby/shell/scene_main.h"
#include "lobby/shop/in_app_manager.h"
#include "lobby/shop/package_popups.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"
#include "session/shop_state.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"

namespace quillmere::lobby {

/// The shop's page as a popup, for the screens other than the lobby.
class PopShop final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopShop>& s) { s.Base<UILayer>(); }
};

QM_COMPONENT(PopShop);
// OpenShopPopup looks for an existing popup under this same name, so the two strings must stay
// equal.
QM_POPUP(PopShop, "Popup_Shop", "shop/ShopPopup", Panel::Full);

}  // namespace quillmere::lobby

namespace quillmere::popups {

using namespace engine;
using lobby::InAppManager;
using session::CacheDataManager;
using ui::TextTranslator;

namespace {

/// Tells the player when a product that the catalogue knows can no longer be had.
bool CheckOffer(const InAppManager::Product& product) {
    const CacheDataManager& store = CacheDataManager::Instance();
    // A limit of 0 means no limit. With a limit of 1 and a recorded count of 1 the product is used
    // up, and the player gets a popup; being outside the sale dates gets only a toast.
    if (product.limit_value > 0 &&
        store.Shop().GetShopData(product.seq_product) >= product.limit_value) {
        InAppManager::Instance().ResultPopup(TextTranslator::Translate("{Text_mes_11}"));
        return false;
    }
    if (store.IsBetweenTimeStamp(product.start_date, product.end_date)) return true;
    ui::Toast("{Text_mes_12}");
    return false;
}

/// Whether some package of the title can still be bought: one without a limit never asks for the
/// offer by itself.
bool HasLimitedPackageLeft(const records::List<InAppManager::Product>& packages) {
    const auto& shop = CacheDataManager::Instance().Shop();
    // A limit of 2 with a count of 1 still qualifies, a count of 2 does not. An empty list gives
    // false.
    return std::ranges::any_of(packages, [&](const auto& product) {
        return product->limit_value != 0 &&
               shop.GetShopData(product->seq_product) < product->limit_value;
    });
}

}  // namespace

void BasePopupManager::OpenShopPopup(Enums::ShopTap, CALLBACK callback) {
    // In the lobby the shop is a page of the scene itself, so no popup is made.
    if (const auto lobby = lobby::SceneMain::Find()) return lobby->OpenShop();
    const Ref<Object> open = Made("Popup_Shop");
    // A shop popup already showing is left alone instead of being opened a second time.
    if (open && open->IsActiveSelf()) return;
    OpenPopup(Provide<lobby::PopShop>()->GetObject(), std::move(callback));
}

void BasePopupManager::OpenPackageOne(std::int64_t seq_product, bool todayCheck,
                                      CALLBACK callback) {
    const auto product = InAppManager::Instance().GetProductData(seq_product);
    // Also without an offer, since a story may be waiting for the answer.
    if (!product || !CheckOffer(*product)) return AnswerClose(std::move(callback));
    // The popup is given its product before it opens, so it never shows without one.
    const auto offer = Provide<lobby::PopPackageOne>();
    offer->PopupSetting(todayCheck, product);
    OpenPopup(offer->GetObject(), std::move(callback));
}

bool BasePopupManager::TitlePackageCheck() const {
    // The packages are looked up by seqTitle, which is used here only when there is a current
    // title.
    if (!CacheDataManager::Instance().currentTitleData()) return false;
    const int seqTitle = CacheDataManager::Instance().seqTitle;
    return !InAppManager::Instance().GetProductPackageList(seqTitle, true).empty();
}

void BasePopupManager::TitlePackagePopup(Ref<Object> content, bool Popup) {
    static constexpr std::string_view kName = "Popup_TitlePackage";
    // With Popup set the offer was asked for: one made earlier under this content is reopened, and
    // the daily and limit checks below are skipped. The name is searched for as a part, so a
    // longer name also matches.
    if (Popup) {
        for (const Ref<Object>& child : content->Children()) {
            if (child->Name().find(kName) != std::string::npos) {
                OpenPopup(child);
                return;
            }
        }
    }
    // The catalogue already held is enough to rule the offer out before the server is asked.
    if (!TitlePackageCheck()) return;
    const int seqTitle = CacheDataManager::Instance().seqTitle;
    // The key is made per title: title 12 uses "TitlePackage_12", so one title's offer does not
    // use up another's.
    if (!Popup && !session::DataManager::TodayPopCheck(Format("TitlePackage_{0}", seqTitle)))
        return;
    net::NetworkManager::Instance().ShopData(
        Guard([this, content, Popup, seqTitle](const net::Result<>& loaded) {
            // The answer comes later, when the content may be gone or the player may have moved to
            // another title; the offer would then be the wrong one.
            if (!loaded || !content || CacheDataManager::Instance().seqTitle != seqTitle) return;
            // Read again, because the load may have changed what was listed before it.
            const auto packages = InAppManager::Instance().GetProductPackageList(seqTitle, true);
            if (!Popup && !HasLimitedPackageLeft(packages)) return;
            const Ref<Object> offer = Instantiate("shop/TitlePackage", content);
            // This name is what the search at the top finds the next time.
            offer->SetName(std::string(kName));
            OpenPopup(offer);
        }));
}

}  // namespace quillmere::popups
