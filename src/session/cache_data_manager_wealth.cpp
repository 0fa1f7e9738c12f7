/*
 * Takes the wealth record received for the user and carries it into the inventory values that
 * observers follow. SetUserWealthData stores the record and then runs the user info update and the
 * goods update, in that order. User info is merged section by section, and an absent section
 * leaves the stored and published values alone, whereas the goods list is replaced whole. Amounts
 * are read back from userWealthData through the item definitions, so the stored record must be
 * current before anything is published.
 */
#include <algorithm>

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "records/commerce/shop_data.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/shop_state.h"

namespace quillmere::session {

using namespace records;
using Enums::GoodsType;

namespace {

using UserGoods = UserWealthData::UserGoods;
using UserInfo = UserWealthData::UserInfo;

// Goods the user has no record of count as 0.
int CountOf(const Ptr<UserGoods>& goods) {
    return goods ? goods->count : 0;
}

// Goes from title and type to the item definition, and from its tid to the user's goods, which may
// be null. GetItemGoods gives an empty record when nothing matches, so reading tid is valid even
// then. Goods not bound to a title are read with title 0.
Ptr<UserGoods> HeldGoods(const CacheDataManager& store, int titleId, GoodsType type) {
    return store.userWealthData->GetUserGoods(store.GetItemGoods(titleId, type)->tid);
}

void UpdateDailyVideos(Inventory& inventory, const UserInfo::UserDailyFreeGemInfo& daily) {
    Debug::Log("영상 시청 횟수 : " + std::to_string(daily.dailyShownCount));
    inventory.dailyFreeGemCount.Set(daily.dailyShownCount);
    inventory.dailyFreeGemCompleteList.Set({
        {"reward_receive_flag_3", IsYes(daily.isDailyCompleteString_3)},
        {"reward_receive_flag_6", IsYes(daily.isDailyCompleteString_6)},
        {"reward_receive_flag_9", IsYes(daily.isDailyCompleteString_9)},
        {"reward_receive_flag_12", IsYes(daily.isDailyCompleteString_12)},
        {"reward_receive_flag_15", IsYes(daily.isDailyCompleteString_15)},
    });
}

void UpdateSubscriptions(CacheDataManager& store,
                         const List<UserInfo::UserSubscribeInfo>& subscriptions) {
    // The purchase records come first: observers of a subscription read them.
    for (const auto& subscription : subscriptions) {
        if (const auto purchases =
                FindBy(store.Shop().shopData, &ShopData::seq_product, subscription->seqProduct)) {
            // Stored as Unix seconds in a floating-point field, hence the cast.
            purchases->endDate = static_cast<double>(subscription->endDate.ToUnixSeconds());
        }
    }
    for (const auto& subscription : subscriptions) {
        store.inventory.AddOrSetSubscribeProduct(
            subscription->seqProduct, subscription->startDate.ToUnixSeconds(),
            subscription->endDate.ToUnixSeconds(), subscription->isAutoPlay);
    }
}

}  // namespace

void CacheDataManager::SetUserWealthData(Ptr<UserWealthData> wealth) {
    // A null record leaves the current wealth in place and does not set walletRead.
    if (!wealth) return;
    userWealthData = wealth;
    walletRead = true;
    UserInfoUpdate(*wealth);
    GoodsInfoUpdate(*wealth);
}

void CacheDataManager::UserInfoUpdate(const UserWealthData& wealth) {
    // Held by value, because an observer may replace the stored record while this runs.
    const Ptr<UserInfo> received = wealth.user_info;
    const Ptr<UserInfo> stored = userWealthData->user_info;
    // Checked before stored is used, because a record without user info has nothing to merge. When
    // SetUserWealthData is the caller, received and stored are the same object and the assignments
    // below change nothing.
    if (!received) return;

    if (received->present) {
        stored->present = received->present;
        inventory.present.Set(*received->present);
    }
    if (received->userStoryFreeGem) {
        stored->userStoryFreeGem = received->userStoryFreeGem;
        inventory.userStoryFreeGem.Set(*received->userStoryFreeGem);
    }

    if (received->userBuffList) {
        stored->userBuffList = received->userBuffList;
        // Must follow the assignment, since the check reads the buffs from the stored record and
        // not from the received one.
        BuffChoiceCheck();
    }
    if (received->user_sns_event_list) {
        stored->user_sns_event_list = received->user_sns_event_list;
        inventory.user_sns_event_list = *received->user_sns_event_list;
    }
    if (received->userDailyFreeGemInfo) {
        stored->userDailyFreeGemInfo = received->userDailyFreeGemInfo;
        UpdateDailyVideos(inventory, *received->userDailyFreeGemInfo);
    }
    if (received->userSubscribeInfoList) {
        stored->userSubscribeInfoList = received->userSubscribeInfoList;
        UpdateSubscriptions(*this, *received->userSubscribeInfoList);
    }
}

int CacheDataManager::HeldFreeGems() const {
    return CountOf(HeldGoods(*this, 0, GoodsType::free_gem));
}

int CacheDataManager::HeldGems() const {
    const auto paidGems = HeldGoods(*this, 0, GoodsType::gem);
    // Adds paid and free gems, so 120 paid and 30 free give 150. The sum is formed in 64 bits
    // before it is narrowed. Without a paid gem record the result is 0.
    return paidGems ? static_cast<int>(std::int64_t{paidGems->count} + HeldFreeGems()) : 0;
}

void CacheDataManager::GoodsInfoUpdate(const UserWealthData& wealth) {
    // Comes first because HeldGoods searches this stored list for every amount published below.
    userWealthData->user_goods_list = wealth.user_goods_list;
    for (const auto& goods : wealth.user_goods_list) {
        // Only entries without a start time get one, so a countdown already under way keeps its
        // origin.
        if (!goods->countedFrom) goods->countedFrom = engine::TruncateToLong(serverTimestamp());
    }

    // No value is passed for FreeGem or gem, only a signal that the amounts behind them changed,
    // so both signals must come after the list is replaced.
    inventory.FreeGem.Notify();
    // The expiry value stays as it was when there is no free gem record.
    if (const auto freeGems = HeldGoods(*this, 0, GoodsType::free_gem)) {
        inventory.FreeGemDay.Set(freeGems->free_gem_min_expire);
    }
    inventory.gem.Notify();

    inventory.storyAll_Ticket.Set(CountOf(HeldGoods(*this, 0, GoodsType::story_ticket)));
    inventory.dressAll_Ticket.Set(CountOf(HeldGoods(*this, 0, GoodsType::dress_ticket)));
    const auto roulette = HeldGoods(*this, 0, GoodsType::roulette);
    inventory.SetRoulette(roulette ? static_cast<double>(roulette->remain_seconds) : 0);
    inventory.roulett_Ticket.Set(CountOf(HeldGoods(*this, 0, GoodsType::roulette_ticket)));

    TitleTicketUpdate();
}

// Sets the counts in the held records to 0 without removing the records. Both are cleared before
// either signal, because HeldGems adds the two and an observer would otherwise see a partly
// cleared total.
void CacheDataManager::ClearGems() {
    for (const GoodsType kind : {GoodsType::gem, GoodsType::free_gem}) {
        if (const auto held = HeldGoods(*this, 0, kind)) held->count = 0;
    }
    inventory.FreeGem.Notify();
    inventory.gem.Notify();
}

// Title tickets depend on the open title as well as on the goods. With no title open, the
// published counts keep their values.
void CacheDataManager::TitleTicketUpdate() {
    const auto& title = currentTitleData();
    if (!title) return;
    inventory.storyTitle_Ticket.Set(
        CountOf(HeldGoods(*this, title->seq_title, GoodsType::story_ticket)));
    inventory.dressTitle_Ticket.Set(
        CountOf(HeldGoods(*this, title->seq_title, GoodsType::dress_ticket)));
}

void CacheDataManager::BuffChoiceCheck() {
    const Ptr<UserInfo> info = userWealthData->user_info;
    if (!info->userBuffList) return;

    // The discount must apply to the current title and not be over; the end second itself still
    // counts. The result is a snapshot, so it goes stale when seqTitle changes or the buff runs
    // out, until this runs again.
    inventory.buff_choice.Set(std::ranges::any_of(*info->userBuffList, [this](const auto& buff) {
        return buff->buffName == "CHOICE_DISCOUNT" && buff->AppliesTo(seqTitle) &&
               serverTimestamp() <= static_cast<double>(buff->endTimestamp);
    }));
    // For the attendance bonus, presence in the list is enough; neither title nor end time is
    // compared.
    inventory.buff_attend_reward.Set(std::ranges::any_of(*info->userBuffList, [](const auto& buff) {
        return buff->buffName == "ATTENDANCE_REWARD_ADDRATIO";
    }));
}

// Adjusts the remaining charge time after the amount of goods changed by rewardCount, which is
// negative for spending. The method does not change goods.count and compares it with the limit as
// it stands on entry.
void CacheDataManager::GoodsRemainSecond(UserGoods& goods, int rewardCount) const {
    const auto definition = GetItemGoods(goods.tid);
    // This overload of GetItemGoods can return null, unlike the one that takes a type.
    if (!definition) return;
    // Full goods do not charge, so the wait after spending one starts now.
    if (goods.remain_seconds == 0) goods.countedFrom = engine::TruncateToLong(serverTimestamp());
    if (goods.count >= definition->charge_max_count) {
        goods.remain_seconds = 0;
    } else {
        // With a charge time of 600 seconds, gaining one takes 1000 remaining seconds down to 400.
        // Spending one from full takes 0 up to 600, because subtracting a negative product adds.
        // The widening keeps the product from overflowing an int.
        goods.remain_seconds -= std::int64_t{rewardCount} * definition->charge_time;
    }
}

// Reads the list that UserInfoUpdate copies into the inventory, so the answer is as fresh as the
// last received list.
bool CacheDataManager::AlreadyHaveSnsReward(std::int64_t tid) const {
    return std::ranges::count(inventory.user_sns_event_list, tid) > 0;
}

}  // namespace quillmere::session
