/*
 * Runs a shop inside the story, from the script line that opens it to the node that plays next.
 * StartAction reads the "SA_45" value, gets the shop's state through AskState, clones the shop's
 * view and then waits, frame by frame, until the view's mQuit is set. That happens when the shop
 * is closed, after the choice is sent to the server, or when the notice of a bought item that
 * leads to a node is closed. A purchase passes from the item to the purchase popup and on to the
 * server; on success the shelf is laid out again from the store and the notice opens. Touch is
 * switched off at the start, so each way out has to switch it on again, with GiveUp doing so for
 * the failures.
 */
#include "story/action/shop/shop_ingame.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/character_data.h"
#include "records/user/progress_data.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "story/action/flow/node_controller.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "ui/text/factor_text.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::action {
namespace {

using engine::Task;
using session::Store;

// Parse pads a short value to this many fields, so that it can index all of them.
constexpr std::size_t kShopFields = 5;
/// How often the shop's state is asked for before the shop gives up on it.
constexpr int kStateAttempts = 3;
// Marks the choice that closes a shop: in node "N12" it is sent with the base "N12_c".
constexpr char kCloseSuffix[] = "_c";

std::shared_ptr<engine::Sprite> BundleSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return session::AssetManager::Instance().getObject<engine::Sprite>(name);
}

/// An item or a factor without a picture shows none, and leaves its place in the row to the rest.
void ShowIcon(engine::Image& image, const std::string& name) {
    const auto sprite = BundleSprite(name);
    image.SetActive(sprite != nullptr);
    image.ShowPicture(sprite, engine::NoPicture::None);
}

/// A number alone does not say what it raises: the plate's icon and name, where its template has
/// them, show the factor.
void NameFactor(const engine::Object& plate, const tables::StoryFactorTable& factor) {
    if (const auto icon = plate.Find("PlateIcon"))
        if (const auto image = icon->GetComponent<engine::Image>())
            ShowIcon(*image, factor.vcIconFileName);
    if (const auto name = plate.Find("PlateName"))
        if (const auto text = name->GetComponent<engine::Text>()) text->SetText(factor.name);
}

/// The first of a comma list, such as "3,5".
int FirstNumber(const std::string& list) {
    // "3,5" is cut at the comma and gives 3. Without a comma, find returns npos and the whole text
    // is taken, so "7" gives 7; empty or unreadable text gives 0.
    return engine::TryParseInt(engine::Trim(list.substr(0, list.find(',')))).value_or(0);
}

}  // namespace

// ---- The row and the items

std::optional<ShopParam> ShopParam::Parse(const std::string& value) {
    // Double commas part the fields, because the item nodes hold single commas themselves.
    // "7,,key,,TRUE,,101,N5/102,N6,,N9" gives shop 7, the key "key", generate set, the item nodes
    // "101,N5/102,N6" and the close node "N9".
    auto fields = GameUtility::Split(value, SplitType::DoubleComma);
    fields.resize(std::max(fields.size(), kShopFields));
    // The shop's id is the only field that must be readable. "7" alone is a valid value: nothing
    // is generated, no item leads anywhere and there is no close node.
    const auto tid = engine::TryParseLong(fields[0]);
    if (!tid) return std::nullopt;
    return ShopParam{.shopTid = *tid,
                     .genKey = fields[1],
                     .generate = engine::ToLower(fields[2]) == "true",
                     .itemNodes = fields[3],
                     .closeNode = fields[4]};
}

// Only the first factor of an item counts, paired with the first value. An item lacking either
// list has no factor at all.
std::optional<ItemFactor> ItemFactor::Of(const records::Shop_Item& item) {
    if (item.factor_id_list.empty() || item.factor_value_list.empty()) return std::nullopt;
    return ItemFactor{.id = FirstNumber(item.factor_id_list),
                      .value = FirstNumber(item.factor_value_list)};
}

// to_string writes the minus itself, so only zero and above need a sign: 5 gives "+5", 0 gives
// "+0" and -3 gives "-3".
std::string ItemFactor::ValueText() const {
    return value < 0 ? std::to_string(value) : "+" + std::to_string(value);
}

// Shared by the shelf and the purchase popup. The plate is hidden when the item has no factor,
// when the factor table does not know its id, or when the factor is not a visible one.
void SetFactorPlate(const records::Shop_Item& item, engine::Image& plate, engine::Text& valueText) {
    const auto factor = ItemFactor::Of(item);
    const auto row =
        factor ? tables::StoryFactorTableManager::Instance().GetStoryFactorTable(factor->id)
               : nullptr;
    if (!row) {
        plate.SetActive(false);
        return;
    }
    GameUtility::DebugMsg(
        engine::Format("팩터 세팅 : {0}, {1}, {2}", row->name, row->vcUIFileName, factor->id));
    // The plate serves item after item: a factor without a picture, or one that the bundles
    // lack, shows the template's plate.
    const auto sprite = row->isVisible == 1 && !row->vcUIFileName.empty()
                            ? BundleSprite(row->vcUIFileName)
                            : nullptr;
    // A picture with a border is drawn sliced, so that its edges keep their shape when the plate
    // is wider than the picture.
    plate.ShowPicture(
        sprite, engine::NoPicture::Own,
        sprite && sprite->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple);
    valueText.SetText(ui::FactorChangeText(factor->value, row->maxValue));
    NameFactor(plate.GetObject(), *row);
    plate.SetActive(row->isVisible == 1);
}

// A price of 0 shows as empty text rather than as a number.
std::string ShopPriceText(int cost) {
    return cost == 0 ? std::string() : ui::AmountText(cost);
}

// ---- Shop_ItemObj

QM_COMPONENT(Shop_ItemObj);

void Shop_ItemObj::Describe(engine::Schema<Shop_ItemObj>& s) {
    QM_FIELD(mSoldOutBtn);
    QM_FIELD(mBuyBtn);
    QM_FIELD(mPrice);
    QM_FIELD(mQuantity);
    QM_FIELD(mItemName);
    QM_FIELD(mFactorValue);
    QM_FIELD(mItemIcon);
    QM_FIELD(mFactorPlate);
    QM_METHOD(BuyItem);
}

// Fills a shelf view for one item. Without an item record the view hides itself and keeps its
// former data, so the test has to come before anything is taken over.
void Shop_ItemObj::SetObject(Shop_ItemObjInfo info, engine::Ref<Shop_PurchsePopup> purchasePopup,
                             engine::Ref<Shop_ItemPopup> itemPopup) {
    if (!info.shopItem) {
        GameUtility::DebugMsg("Not Exsist Ingame Item Info.", LogType::Error);
        SetActive(false);
        return;
    }
    mShopItemObjInfo = std::move(info);
    mPurcahsePopup = std::move(purchasePopup);
    mShopItemPopup = std::move(itemPopup);
    const records::Shop_Item& item = *mShopItemObjInfo.shopItem;
    mItemName->SetText(item.name);
    ShowIcon(*mItemIcon, item.icon);
    // An entry without the reader's stock counts as 0, which shows the item as sold out.
    SetQuantity(mShopItemObjInfo.userItemInfo ? mShopItemObjInfo.userItemInfo->count : 0);
    mPrice->SetText(ShopPriceText(item.cost));
    SetFactorPlate(item, *mFactorPlate, *mFactorValue);
}

// Exactly 0 means sold out. A count of 3 shows "x3" with the buy button; a negative count keeps
// the buy button but shows no number.
void Shop_ItemObj::SetQuantity(int quantity) {
    mQuantity->SetText(engine::Format("x{0}", quantity));
    mQuantity->SetActive(quantity > 0);
    mSoldOutBtn->SetActive(quantity == 0);
    mBuyBtn->SetActive(quantity != 0);
}

// Buys nothing yet: it prepares both popups and opens the one that asks. The purchase itself
// starts in Shop_PurchsePopup::BuyItem.
void Shop_ItemObj::BuyItem() {
    if (!mShopItemObjInfo.shopItem || !mPurcahsePopup) {
        GameUtility::DebugMsg("Not Exsist Ingame Item Info. ", LogType::Error);
        return;
    }
    if (mShopItemPopup) {
        // The notice is filled now and kept hidden, so the success action only has to switch it
        // on. By then this view may already show another item, as the shelf is laid out again
        // first.
        mShopItemPopup->SetPopup(mShopItemObjInfo);
        mShopItemPopup->SetActive(false);
    }
    const auto view = GetObject().GetComponentInParent<Shop_IngameObj>();
    const auto itemPopup = mShopItemPopup;
    const auto purchasePopup = mPurcahsePopup;
    const std::int64_t shopIdx = mShopItemObjInfo.shopIdx;
    // The action captures references and the shop's index instead of this view, and tests each
    // reference when it runs, after the server has answered. The state is looked up again at that
    // point, so the shelf shows the stock left after the purchase.
    mPurcahsePopup->SetPopup(mShopItemObjInfo, [view, itemPopup, purchasePopup, shopIdx] {
        if (view) {
            if (const auto state = Store().GetUserIngameShopInfoIdx(shopIdx)) {
                view->ItemListUp(*state);
            }
        }
        if (purchasePopup) purchasePopup->SetActive(false);
        if (itemPopup) itemPopup->SetActive(true);
    });
    mPurcahsePopup->SetActive(true);
}

// ---- Shop_PurchsePopup

QM_COMPONENT(Shop_PurchsePopup);

void Shop_PurchsePopup::Describe(engine::Schema<Shop_PurchsePopup>& s) {
    QM_FIELD(mItemName);
    QM_FIELD(mDescText);
    QM_FIELD(mPriceText);
    QM_FIELD(mFactorText);
    QM_FIELD(mTipText);
    QM_FIELD(mItemIcon);
    QM_FIELD(mFactorPlate);
    QM_FIELD(mTipBox);
    QM_FIELD(mButtons);
    QM_METHOD(BuyItem);
    QM_METHOD(Cancel);
}

// The caller must pass an info with an item, which is read here without a test;
// Shop_ItemObj::BuyItem checks for it. `action` runs only after a successful purchase.
void Shop_PurchsePopup::SetPopup(Shop_ItemObjInfo info, std::function<void()> action) {
    mShopItemObjInfo = std::move(info);
    mOrlixAction = std::move(action);
    Debug::Log("연결 노드 : " + mShopItemObjInfo.itemNode);
    const records::Shop_Item& item = *mShopItemObjInfo.shopItem;
    ShowIcon(*mItemIcon, item.icon);
    mItemName->SetText(item.name);
    mDescText->SetText(item.desc);
    mPriceText->SetText(ShopPriceText(item.cost));
    mTipBox->SetActive(item.tip.has_value());
    mTipText->SetText(item.tip.value_or(""));
    SetFactorPlate(item, *mFactorPlate, *mFactorText);
    // The popup is used again for each item, so its buttons are made to answer at every opening.
    mButtons->SetBlocksRaycasts(true);
}

void Shop_PurchsePopup::Cancel() {
    SetActive(false);
}

void Shop_PurchsePopup::BuyItem() {
    if (!mShopItemObjInfo.shopItem) {
        GameUtility::DebugMsg("Not Exsist Ingame Item Info. ", LogType::Error);
        return;
    }
    // One purchase at a time: a second press would buy a second piece.
    mButtons->SetBlocksRaycasts(false);
    // The task gets its own copy of the info, so filling the popup for another item does not
    // change a purchase under way.
    StartTask(Purchase(mShopItemObjInfo));
}

// For an item that leads to a node, the purchase is sent as a choice too. In node "N12", item 101
// leading to "N5" sends the base "N12_101" and the target "N5"; an item without a node sends
// neither.
Task<> Shop_PurchsePopup::Purchase(Shop_ItemObjInfo info) {
    const std::string& node = GameAdmin::Instance().mGameData.Node();
    const net::OptionalText baseChoice =
        info.itemNode.empty() ? net::OptionalText()
                              : net::OptionalText(node + "_" + std::to_string(info.shopItem->tid));
    const net::OptionalText choice =
        info.itemNode.empty() ? net::OptionalText() : net::OptionalText(info.itemNode);
    // The server checks the price: a shortage shows the central offer of gems.
    const auto bought = co_await net::NetworkManager::Instance().PurchaseIngameShopItem(
        info.shopIdx, info.listIdx, baseChoice, choice, std::nullopt);
    // The buttons come back whatever the answer was. After a refusal the popup stays open, so the
    // reader can press again or cancel.
    mButtons->SetBlocksRaycasts(true);
    if (bought && mOrlixAction) mOrlixAction();
}

// ---- Shop_ItemPopup

QM_COMPONENT(Shop_ItemPopup);

void Shop_ItemPopup::Describe(engine::Schema<Shop_ItemPopup>& s) {
    QM_FIELD(mDescText);
    QM_FIELD(mItemIcon);
    QM_METHOD(Close);
}

void Shop_ItemPopup::SetPopup(Shop_ItemObjInfo info) {
    mShopItemObjInfo = std::move(info);
    const records::Shop_Item& item = *mShopItemObjInfo.shopItem;
    ShowIcon(*mItemIcon, item.icon);
    mDescText->SetText("\"" + item.name + "\" " + ui::TextTranslator::Translate("{Text_mes_53}") +
                       "!");
}

// Closing the notice is what shows the item's effect and, for an item with a node, ends the shop.
// Without a node the shop stays open for further purchases.
void Shop_ItemPopup::Close() {
    GameUtility::DebugMsg("연결 노드 => " + mShopItemObjInfo.itemNode);
    SetActive(false);
    if (!mShopItemObjInfo.shopItem) return;
    if (const auto factor = ItemFactor::Of(*mShopItemObjInfo.shopItem)) {
        GameUIManager& ui = GameUIManager::Instance();
        // Started on the UI manager, because this popup is already switched off and its shop may
        // be destroyed while the animation runs. Factor 3 with a value of 5 is passed as "3+5",
        // and with -2 as "3-2".
        ui.StartTask(ui.FactorAnimation(std::to_string(factor->id) + factor->ValueText()));
    }
    if (!mShopItemObjInfo.itemNode.empty()) {
        if (const auto view = GetObject().GetComponentInParent<Shop_IngameObj>()) {
            view->Quit(mShopItemObjInfo.itemNode);
        }
    }
}

// ---- Shop_IngameObj

QM_COMPONENT(Shop_IngameObj);

void Shop_IngameObj::Describe(engine::Schema<Shop_IngameObj>& s) {
    QM_FIELD(mRoot);
    QM_FIELD(mItemTemplate);
    QM_FIELD(mItemRespawnPos);
    QM_FIELD(mTipText);
    QM_FIELD(mShopPurchasePopup);
    QM_FIELD(mShopItemPopup);
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mSlotCount);
    QM_METHOD(Close);
}

// Called once the view is cloned. The nodes must be in the map before ItemListUp, which looks them
// up for each item.
void Shop_IngameObj::SetIngameShop(const records::UserIngameShopInfo& state,
                                   const std::string& itemNodes, const std::string& closeNode) {
    mCloseNode = closeNode;
    if (!itemNodes.empty()) {
        // "101,N5/102" makes item 101 lead to "N5" and leaves 102 out, as it names no node. If an
        // id comes twice, the later node wins.
        for (const std::string& pair : GameUtility::Split(itemNodes, SplitType::Slash)) {
            const auto parts = GameUtility::Split(pair, SplitType::Comma);
            const auto tid = engine::TryParseLong(parts.at(0));
            if (tid && parts.size() > 1) mItemNodes[*tid] = parts[1];
        }
    }
    const auto shop = Store().GetShopInfo(state.shop_tid);
    mTipText->SetText(shop ? shop->tip : std::string());
    ItemListUp(state);
}

// Runs at the opening and again after each purchase. All views are first switched off, which makes
// them free to be handed out again, and new ones are cloned only when those run out. A shelf that
// shrinks from four items to three leaves the fourth view hidden.
void Shop_IngameObj::ItemListUp(const records::UserIngameShopInfo& state) {
    for (const auto& view : mItems) view->SetActive(false);
    const auto& entries = state.ingame_shop_item_list;
    // A negative slot count is raised to 0 first, since as an unsigned size it would turn huge and
    // let every entry through. With six entries and four slots, four are shown.
    const std::size_t shown = std::min<std::size_t>(entries.size(), std::max(mSlotCount, 0));
    for (std::size_t position = 0; position < shown; ++position) {
        const auto& entry = entries[position];
        const auto node = mItemNodes.find(entry->tid);
        auto free =
            std::ranges::find_if(mItems, [](const auto& view) { return !view->IsActiveSelf(); });
        engine::Ref<Shop_ItemObj> view;
        if (free != mItems.end()) {
            view = *free;
        } else {
            view = mItemTemplate->Clone(mItemRespawnPos)->GetComponent<Shop_ItemObj>();
            mItems.push_back(view);
        }
        // Named by their place on the shelf, so that each can be found.
        view->GetObject().SetName("Item" + std::to_string(position + 1));
        // Has to come before SetObject, which switches the view off again when the store has no
        // such item; the other way round, an empty view would show. A view hidden like that is
        // free for the next entry.
        view->SetActive(true);
        // listIdx counts from 0 along the server's list and goes back with the purchase, while the
        // object names above count from 1.
        view->SetObject({.shopItem = Store().GetShopItem(entry->tid),
                         .userItemInfo = entry,
                         .shopIdx = state.shop_idx,
                         .listIdx = static_cast<int>(position),
                         .itemNode = node == mItemNodes.end() ? std::string() : node->second},
                        mShopPurchasePopup, mShopItemPopup);
        // Views are reused in any order, so each is moved to the end to make the row follow the
        // list.
        view->GetObject().SetAsLastSibling();
    }
}

// Only leaves word. StartAction sees the flag at the end of a frame, loads the next node and
// destroys this view.
void Shop_IngameObj::Quit(std::string node) {
    mNextNode = std::move(node);
    mQuit = true;
}

// A shop without a close node cannot be left this way, only through an item that leads to a node.
void Shop_IngameObj::Close() {
    if (mCloseNode.empty()) {
        GameUtility::DebugMsg("Not exist close node.");
        return;
    }
    // SendClose switches raycasts off while it waits for the server, so a second press ends here
    // instead of sending the choice twice.
    if (!mCanvasGroup->BlocksRaycasts()) return;
    StartTask(SendClose());
}

Task<> Shop_IngameObj::SendClose() {
    mCanvasGroup->SetBlocksRaycasts(false);
    const net::ChoiceRequest request{
        .action_type = Enums::ActionType::SAVE,
        .script_type = Enums::ChoiceType::BRIDGE,
        .base_choice = GameAdmin::Instance().mGameData.Node() + kCloseSuffix,
        .target_choice = mCloseNode,
        .choiceItemState = net::ChoiceState::Normal};
    const auto sent = co_await net::NetworkManager::Instance().Choice(request);
    // The popup is only for failures that can be tried again. The shop ends in either case, so the
    // raycasts need not come back on.
    if (!sent && sent.CanRetry()) {
        popups::BasePopupManager::Instance().OpenErrorMesPopup(sent.Description());
    }
    // Refused, the shop still ends: the node, unchanged, plays again from its first line.
    Quit(sent ? mCloseNode : GameAdmin::Instance().mGameData.Node());
}

// ---- Shop_Ingame

QM_COMPONENT(Shop_Ingame);

void Shop_Ingame::Describe(engine::Schema<Shop_Ingame>& s) {
    s.Base<Action>();
}

// Undoes what StartAction set up, the view, the top UI and the touch lock. The message is left out
// for an abandoned request.
void Shop_Ingame::GiveUp(bool withMessage) {
    GameAdmin& admin = GameAdmin::Instance();
    if (mIngameObj) {
        mIngameObj->GetObject().Destroy();
        mIngameObj = {};
    }
    GameUIManager::Instance().ForcedSetTopUI();
    admin.ChangeTouchState(true);
    if (withMessage) admin.InitErrorPopup("{ERROR_GAME_LINE}");
}

// Returns the state from the store, or null once GiveUp has already run, so the caller just
// returns. `param` is held by reference across the waits and must outlive them, as StartAction's
// local does.
Task<std::shared_ptr<records::UserIngameShopInfo>> Shop_Ingame::AskState(const ShopParam& param) {
    for (int attempt = 0; attempt < kStateAttempts; ++attempt) {
        const auto sent = co_await net::NetworkManager::Instance().GetIngameShopInfo(
            param.shopTid, param.genKey, param.generate ? "GEN" : "GET");
        if (sent.IsAbandoned()) {
            GiveUp(false);
            co_return nullptr;
        }
        // A failed request ends the loop at once. Another attempt is made only when the request
        // succeeded but the store still has no state for this shop.
        if (!sent) break;
        if (auto state = Store().GetUserIngameShopInfo(param.shopTid)) co_return state;
        GameUtility::DebugMsg("Not Exist UserIngameShopInfo.");
        co_await engine::EndOfFrame();
    }
    GameUtility::DebugMsg("The shop's state could not be had.", LogType::Error);
    GiveUp(true);
    co_return nullptr;
}

Task<> Shop_Ingame::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto value = currentScript.FindParamType("SA_45");
    if (!value) co_return;
    GameAdmin& admin = GameAdmin::Instance();
    GameUIManager::Instance().ForcedSetTopUI();
    admin.ChangeTouchState(false);

    // An unreadable value, a shop that the store does not know and a template that the bundles
    // lack all end as a null `original`, so one test covers the three.
    const auto param = ShopParam::Parse(value->param);
    const auto shop = param ? Store().GetShopInfo(param->shopTid) : nullptr;
    const auto original =
        shop ? session::AssetManager::Instance().getTemplate(shop->shop_bg_prefab) : nullptr;
    if (!original) {
        GameUtility::DebugMsg("The shop " + value->param + " is not in the title.", LogType::Error);
        GiveUp(true);
        co_return;
    }
    const auto state = co_await AskState(*param);
    if (!state) co_return;

    mIngameObj = original->Clone(GetObject())->GetComponent<Shop_IngameObj>();
    mIngameObj->SetIngameShop(*state, param->itemNodes, param->closeNode);
    while (!mIngameObj->mQuit) co_await engine::EndOfFrame();

    // The main story's answers name the next node in the play state; a side story's do not, so
    // there the node asked for is loaded.
    const std::string node =
        GameAdmin::IsSideStory() ? mIngameObj->mNextNode : admin.mGameData.Node();
    // The node is loaded while the shop still covers the stage, and the view is destroyed only
    // afterwards. A failed load is logged and the shop is taken down all the same, so touch is not
    // left off.
    if (!co_await Node_Controller::Instance().FetchScript(node)) {
        GameUtility::DebugMsg("Not exist close node.");
    }
    mIngameObj->GetObject().Destroy();
    mIngameObj = {};
    GameUIManager::Instance().ForcedSetTopUI();
    admin.mContinueNext = true;
    admin.ChangeTouchState(true);
}

}  // namespace quillmere::action
