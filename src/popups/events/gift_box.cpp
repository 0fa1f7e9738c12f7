/*
 * Runs the player's gift box and the popup that shows what a received gift held. Opening the box
 * requests the list; the answer is kept in mGiftListData, and GiftListSetting turns it into rows
 * over several frames, one PreGift for each gift. Taps on a row or on a bulk button end in
 * GiftReceive or GiftDelete, which share mAsking so that one request runs at a time, and a success
 * requests the list again. After a single receipt the gift is looked up in the list held before
 * that reload and passed to PopGiftBoxIden, which is filled before it opens.
 */
#include "popups/events/gift_box.h"

#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/stand_aside.h"
#include "popups/reward_text.h"
#include "records/commerce/shop_data.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "session/shop_state.h"
#include "session/store.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using core::UIControlManager;
using session::Store;
using ui::TextTranslator;

QM_COMPONENT(PreGift);
QM_COMPONENT(PopGiftBox);
QM_COMPONENT(PreGiftIden);
QM_COMPONENT(PopGiftBoxIden);
QM_POPUP(PopGiftBox, "Popup_Gift", "popups/Gift", Panel::Safe);
QM_POPUP(PopGiftBoxIden, "Popup_GiftIden", "popups/GiftIden", Panel::Safe);
// Registered on the plain UILayer, so Provide has to be given its name, while the two popups above
// are found by their type alone.
QM_POPUP(core::UILayer, "Popup_GiftCheck", "popups/GiftCheck", Panel::Safe);

namespace {

constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kHour = 3'600;

/// A row is filled again for another gift: without a picture of its own it shows none, rather than
/// the last gift's or a blank plate.
void ShowIcon(Image& image, std::shared_ptr<Sprite> icon) {
    image.ShowPicture(std::move(icon), NoPicture::None);
}

}  // namespace

// A product gift answers before its items are looked at, so it needs none. For another gift the
// first item alone decides; without one the player sees a toast and the type is empty, yet
// GiftListSetting still gives that gift a row.
std::string GetGiftType(const records::GiftData& gift) {
    if (IsProductGift(gift)) return "PACKAGE";
    if (gift.gift_item.empty() || !gift.gift_item.front()) {
        UIControlManager::Instance().ShowToast(TextTranslator::Translate("{no_reward_item}"));
        return {};
    }
    return gift.gift_item.front()->item_category;
}

// Counts in the largest unit that fits and drops the rest: 90,000 seconds give 1 day, 7,199 give 1
// hour and 59 give 0 minutes. Days must be tested before hours, since a day's worth of seconds
// passes the hour test too. Zero counts as expired, in step with the test for the buttons in
// GiftDataSetting.
std::string GiftTimeLeft(std::int64_t seconds) {
    if (seconds <= 0) return TextTranslator::Translate("{Text_mes_52}");
    if (seconds >= kDay) return ui::Phrase("{Text_mes_49}", seconds / kDay);
    if (seconds >= kHour) return ui::Phrase("{Text_mes_50}", seconds / kHour);
    return ui::Phrase("{Text_mes_51}", seconds / 60);
}

// Says that gifts wait; YES is the wish to open the gift box.
void BasePopupManager::OpenGiftCheckPopup(CALLBACK callback) {
    OpenPopup(Provide<core::UILayer>("Popup_GiftCheck")->GetObject(), std::move(callback));
}

void BasePopupManager::OpenGiftPopup(CALLBACK callback) {
    OpenPopup(Provide<PopGiftBox>()->GetObject(), std::move(callback));
}

// The rows are in place before the popup opens. The layer is returned so that GiftReceive can pass
// it to StandAside.
Ref<core::UILayer> BasePopupManager::OpenGiftIdenPopup(const records::GiftData& giftData,
                                                       CALLBACK callback) {
    const Ref<PopGiftBoxIden> detail = Provide<PopGiftBoxIden>();
    detail->PopGiftIdenSetting(giftData);
    return OpenPopup(detail->GetObject(), std::move(callback));
}

// ---- A row

void PreGift::Describe(Schema<PreGift>& s) {
    QM_FIELD(btn_Receive);
    QM_FIELD(btn_Delete);
    QM_FIELD(Image_icon);
    QM_FIELD(Text_title);
    QM_FIELD(Text_ex);
    QM_FIELD(Text_date);
    QM_FIELD(mAni);
}

// Runs each time the row is shown again, so a reused row plays its clip just as a fresh clone
// does.
void PreGift::OnEnable() {
    if (mAni) mAni->Play("PrefabAni");
}

void PreGift::GiftDataSetting(const records::GiftData& gift) {
    // Both buttons go first because a row without Text_date returns early below and must then
    // offer neither, even if its last gift had lit one.
    if (btn_Receive) btn_Receive->SetActive(false);
    if (btn_Delete) btn_Delete->SetActive(false);
    ShowIcon(*Image_icon, gift.spIcon);
    const bool hasSubText = !gift.contents.empty();
    // The message is fitted to a line only when a second text follows it; a gift without contents
    // keeps its message whole.
    Text_title->SetText(hasSubText ? UGUIUtil::TextLine(gift.message, Store().isGlobal() ? 18 : 12)
                                   : gift.message);
    Text_ex->SetText(gift.contents);
    Text_ex->GetObject().SetActive(hasSubText);
    if (!Text_date) return;

    // An endDate equal to the server time leaves 0, which is already expired: the receive button
    // goes and the delete button comes. The choice rests on this difference and not on the gift's
    // receivable flag, so the buttons and the date text cannot disagree.
    const std::int64_t left = gift.endDate - static_cast<std::int64_t>(Store().serverTimestamp());
    const bool open = left > 0;
    if (btn_Receive) btn_Receive->SetActive(open);
    if (btn_Delete) btn_Delete->SetActive(!open);
    Text_date->SetText(GiftTimeLeft(left));
}

// ---- The mailbox

void PopGiftBox::Describe(Schema<PopGiftBox>& s) {
    QM_FIELD(mContent);
    // Bound by hand because the schema name, PreGift, differs from the member's.
    s.Field("PreGift", &PopGiftBox::mRow);
    QM_FIELD(Text_GiftNum);
    QM_FIELD(Text_Null);
    QM_FIELD(mReceiveAll);
    // Only the bulk buttons reach their handler through the schema; the buttons of a row get
    // theirs in GiftListSetting, where the gift they stand for is known.
    QM_METHOD(OnClick);
}

void PopGiftBox::OnEnable() {
    // Rows outlive a closing, so without this the gifts of the last opening would show until the
    // new list arrives.
    HideRows();
    GiftDataCheck();
}

// A build spreads over frames and may still be under way when the box closes; stopped here, it
// cannot go on filling rows of a closed box.
void PopGiftBox::OnDisable() {
    mBuild.Stop();
    UIControlManager::Instance().ShowIndicator(false);
}

void PopGiftBox::HideRows() {
    for (int i = 0; i < mContent->ChildCount(); ++i) mContent->Child(i)->SetActive(false);
}

void PopGiftBox::GiftDataCheck() {
    using Answer = net::Result<records::Ptr<records::GiftListData>>;
    net::NetworkManager::Instance().GiftListData(Guard([this](const Answer& answer) {
        // A failed answer changes nothing: after a reload the rows on show stay, and at an opening
        // they stay hidden.
        if (!answer || !answer.value) return;
        mGiftListData = answer.value;
        HideRows();
        // A reload while rows are still being added replaces that build, which would go on
        // filling rows from the list before.
        mBuild.Stop();
        mBuild = StartTask(GiftListSetting(mGiftListData));
    }));
}

// The list is taken by value because the build pauses between rows: a later answer may replace
// mGiftListData meanwhile, and this copy of the pointer keeps the records alive. Both counts are
// set before the first pause, so the bulk buttons need not wait for the rows.
Task<> PopGiftBox::GiftListSetting(std::shared_ptr<records::GiftListData> list) {
    mGiftReceivableNum = static_cast<int>(list->list_receivable.size());
    mGiftPassedNum = static_cast<int>(list->list_passed.size());
    if (mReceiveAll) mReceiveAll->SetInteractable(mGiftReceivableNum > 0);
    records::List<records::GiftData> rows;
    const auto prepare = [&rows](const records::List<records::GiftData>& gifts, bool receivable) {
        for (const auto& gift : gifts) {
            if (!gift) continue;
            const std::string type = GetGiftType(*gift);
            const std::string itemId = gift->gift_item.empty() || !gift->gift_item.front()
                                           ? ""
                                           : gift->gift_item.front()->item_id;
            RewardText text = GetGiftListText(*gift);
            // The texts are written back into the shared record, not just into the row. The detail
            // popup later falls back on this message as the gift's name, and the question of which
            // gift a delete toast names is settled by it too.
            gift->message = std::move(text.name);
            gift->contents = std::move(text.mes);
            gift->receivable = receivable;
            gift->spIcon = UIControlManager::Instance().GetGiftReward(type, itemId);
            rows.push_back(gift);
        }
    };
    // Receivable gifts are added first, so they stand above the expired ones.
    prepare(list->list_receivable, true);
    prepare(list->list_passed, false);

    for (int i = 0; i < std::ssize(rows); ++i) {
        const auto& gift = rows[i];
        // Children left from an earlier build are used again by position, and clones are made only
        // for the shortfall: with 3 children and 5 gifts, rows 0 to 2 are reused and 2 are cloned.
        // HideRows has hidden the surplus when the list is shorter.
        const Ref<Object> row =
            i < mContent->ChildCount() ? mContent->Child(i) : mRow->Clone(mContent);
        row->SetActive(true);
        row->GetComponent<PreGift>()->GiftDataSetting(*gift);
        const Ref<Object> buttons = row->Child(0);
        // The listeners below hold their own copies of the number and the title, so a tap long
        // after the build does not depend on the loop's variables.
        const int seq = gift->seqUserGift;
        const std::string title = gift->message;
        if (const auto receive = buttons->Find("btn_receive")) {
            // A reused row still carries the listener of its last gift. Left in place, a row that
            // showed gift 7 and now shows gift 9 would ask for both on one tap.
            receive->GetComponent<Button>()->onClick.RemoveAllListeners();
            receive->GetComponent<Button>()->onClick.Add(*this,
                                                         [this, seq] { OnClick_Reward(seq); });
        }
        if (const auto remove = buttons->Find("btn_delete")) {
            remove->GetComponent<Button>()->onClick.RemoveAllListeners();
            remove->GetComponent<Button>()->onClick.Add(
                *this, [this, seq, title] { OnClick_Delete(seq, title); });
        }
        // One row a frame, so 20 gifts take about 20 frames and a long list does not hold up a
        // single one.
        co_await EndOfFrame();
    }
    // Reached only when the build runs to its end, so the number and the empty notice change after
    // the last row. The number counts rows, and so leaves out null entries of the lists.
    Text_GiftNum->SetStyledText(fmt::format("<color=#f77bfa>{0}</color>", rows.size()));
    Text_Null->SetActive(rows.empty());
}

void PopGiftBox::OnClick(Ref<Object> button) {
    const std::string& name = button->Name();
    // The receive button needs its exact name, while any name containing btn_delete_all deletes.
    // With nothing to receive a tap is ignored silently; with nothing to delete a toast says so.
    // The -1 stands in for a gift number when the request is for all.
    if (name == "btn_receive_all") {
        if (mGiftReceivableNum > 0)
            GiftReceive(Enums::GiftReceiveType::ALL, -1,
                        TextTranslator::Translate("{Text_mes_22}"));
    } else if (name.find("btn_delete_all") != name.npos) {
        if (mGiftPassedNum > 0) {
            GiftDelete(-1, TextTranslator::Translate("{Text_mes_23}"));
        } else {
            UIControlManager::Instance().ShowToast(TextTranslator::Translate("{Text_mes_24}"));
        }
    }
}

// The toast stays empty because a single receipt is answered by the detail popup, and GiftReceive
// shows the toast for ALL only.
void PopGiftBox::OnClick_Reward(int seqUserGift) {
    GiftReceive(Enums::GiftReceiveType::SINGLE, seqUserGift, "");
}

void PopGiftBox::OnClick_Delete(int seqUserGift, const std::string& title) {
    GiftDelete(seqUserGift, ui::Phrase("{Text_mes_25}", title));
}

// The flag is set before the request and cleared first thing in the answer, ahead of the check for
// failure, so that a failed receipt can be tried again.
void PopGiftBox::GiftReceive(Enums::GiftReceiveType type, int seqUserGift, std::string toast) {
    if (mAsking) return;
    mAsking = true;
    net::NetworkManager::Instance().GiftReceiveData(
        type, seqUserGift,
        Guard([this, type, seqUserGift, toast = std::move(toast)](const net::Result<>& answer) {
            mAsking = false;
            if (!answer) return;
            // The list is asked for before the detail opens over the box: asked from the
            // detail, its answer would be lost to a detail closed before it came.
            const auto kept = mGiftListData;
            GiftDataCheck();
            if (type == Enums::GiftReceiveType::ALL) {
                UIControlManager::Instance().ShowToast(toast);
            } else if (kept) {
                // The search uses the list from before the reload, where the received gift still
                // stands with its texts filled in. A gift that is not found or has no items opens
                // no detail.
                const auto gift = std::ranges::find_if(
                    kept->list_receivable,
                    [&](const auto& each) { return each && each->seqUserGift == seqUserGift; });
                if (gift != kept->list_receivable.end() && !(*gift)->gift_item.empty())
                    StandAside(*this, BasePopupManager::Instance().OpenGiftIdenPopup(**gift));
            }
        }));
}

// Shares mAsking with GiftReceive, so a deletion cannot start while a receipt is unanswered, nor
// the other way round. The toast and the reload come only after a success.
void PopGiftBox::GiftDelete(int seqUserGift, std::string toast) {
    if (mAsking) return;
    mAsking = true;
    net::NetworkManager::Instance().GiftDeleteData(
        seqUserGift, Guard([this, toast = std::move(toast)](const net::Result<>& answer) {
            mAsking = false;
            if (!answer) return;
            UIControlManager::Instance().ShowToast(toast);
            GiftDataCheck();
        }));
}

// ---- What a gift held

void PreGiftIden::Describe(Schema<PreGiftIden>& s) {
    QM_FIELD(Image_icon);
    QM_FIELD(Text_title);
    QM_FIELD(Text_ex);
}

// An empty name or text hides its label, so a row can show one line alone. Both are set again on
// every call, because a reused row may have had a label hidden by its last item.
void PreGiftIden::GiftItemSetting(std::string_view name, std::string_view mes,
                                  std::shared_ptr<Sprite> icon) {
    Text_title->GetObject().SetActive(!name.empty());
    Text_ex->GetObject().SetActive(!mes.empty());
    Text_title->SetText(name);
    Text_ex->SetText(mes);
    ShowIcon(*Image_icon, std::move(icon));
}

void PreGiftIden::OnDisable() {
    // Every row starts hidden at the next opening, which shows only the rows it fills.
    GetObject().SetActive(false);
}

void PopGiftBoxIden::Describe(Schema<PopGiftBoxIden>& s) {
    QM_FIELD(Text_ment);
    QM_FIELD(mContent);
    s.Field("PreGiftIden", &PopGiftBoxIden::mRow);
    QM_FIELD(mScroll);
}

void PopGiftBoxIden::PopGiftIdenSetting(const records::GiftData& gift) {
    const std::string name = gift.localization_platform_message
                                 ? Store().GetLocalizationData(*gift.localization_platform_message)
                                 : gift.message;
    // Josa are Korean particles whose form depends on the sound before them, so they can be
    // settled only once the name is in the sentence.
    Text_ment->SetText(ui::Korean::ReplaceJosa(ui::Phrase("{Text_gift_reward_ment}", name)));
    for (int i = 0; i < std::ssize(gift.gift_item); ++i) {
        const auto& item = gift.gift_item[i];
        if (!item) continue;
        // No row needs hiding beforehand, as in the gift box: PreGiftIden switches itself off when
        // the popup closes.
        const Ref<Object> row =
            i < mContent->ChildCount() ? mContent->Child(i) : mRow->Clone(mContent);
        row->SetActive(true);
        const auto view = row->GetComponent<PreGiftIden>();
        // GOOD and GOODS are two categories, one letter apart. GOOD takes its picture by item_id
        // and shows the amount alone, without a title; everything else is looked up by
        // item_info_id, and of those only GOODS has the amount added to its text.
        if (item->item_category == "GOOD") {
            view->GiftItemSetting(
                "", ui::Phrase("{Text_mes_26}", item->item_qny),
                UIControlManager::Instance().GetGiftReward("GOOD", item->item_id));
            continue;
        }
        const RewardText reward = GetRewardText(item->item_info_id);
        const std::string text = item->item_category == "GOODS"
                                     ? ui::WithAmount(reward.mes, item->item_qny)
                                     : reward.mes;
        view->GiftItemSetting(reward.name, text,
                              UIControlManager::Instance().GetGiftRewardAsset(reward.imageName));
    }
    // The scroll view keeps its place between openings, so each filling sets it to the same
    // position.
    mScroll->SetVerticalNormalizedPosition(1);
}

}  // namespace quillmere::popups
