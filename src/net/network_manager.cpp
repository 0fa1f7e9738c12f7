// What every answer gets before its operation reads it, and the wallet.
#include <algorithm>
#include <array>

#include "core/debug.h"
#include "core/ports/ports.h"
#include "core/ports/ticker_port.h"
#include "net/dispatcher.h"
#include "net/prompts.h"
#include "net/stage.h"
#include "net/www_helper.h"
#include "records/commerce/wealth_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::net {
namespace {

using engine::Task;
using UserGoods = records::UserWealthData::UserGoods;

/// The lock's release time: -1 for none, nothing when the answer does not tell.
std::optional<std::int64_t> ReadLockDate(const Answer& date) {
    if (!date.Exists()) return std::nullopt;
    const bool isNone = !date || (date.IsText() && date.Text() == "null");
    return isNone ? -1 : date.Long();
}

/// The kinds of goods that have a name of their own, "{goods_KIND}".
constexpr std::array<std::string_view, 6> kNamedGoods{
    "gem", "free_gem", "story_ticket", "dress_ticket", "roulette", "roulette_ticket"};

/// A grant past a holding limit gives what fits, and the answer says what it could not give: the
/// lines that tell the player so, none when it gave everything.
std::string WhatWasNotGiven(const Answer& datas) {
    const Answer notGiven = datas["total_reward_info"]["not_given_list"];
    if (!notGiven) return {};
    std::string lines;
    for (const auto& goods : notGiven.List<UserGoods>()) {
        const auto definition = Store().GetItemGoods(goods->tid);
        const std::string kind = definition ? definition->json_property : "";
        const bool named = std::ranges::find(kNamedGoods, kind) != kNamedGoods.end();
        const std::string name = "{goods_" + (named ? kind : std::string("other")) + "}";
        if (!lines.empty()) lines += "\n";
        lines += ui::Phrase("{goods_not_given}", ui::TextTranslator::Translate(name),
                            ui::AmountText(goods->count));
    }
    return lines;
}

void OnCallBack(Endpoint endpoint, const Answer& answer, bool wanted) {
    const Answer datas = answer["datas"];
    const double serverTime = answer["server_time"].As<double>();
    // The factors are the open title's.
    const Answer factorList = datas["user_unique_factor_list"];
    const auto factors = wanted && factorList ? factorList.List<records::UserUniqueFactor>()
                                              : List<records::UserUniqueFactor>();
    // The wallet's own answer is the whole truth, with any changes already in it. Either is
    // stored whatever screen asked: the wallet belongs to none.
    std::optional<WalletChange> wallet;
    Ptr<records::UserWealthData> wholeWallet;
    std::string notGiven;
    if (endpoint != SERVER_USER_WEALTH_URL) {
        wallet.emplace(datas);
        notGiven = WhatWasNotGiven(datas);
    } else if (datas) {
        wholeWallet = datas.Record<records::UserWealthData>();
    }
    const auto lockDate = ReadLockDate(datas["release_lock_date"]);

    Store().SetServerTimestamp(serverTime);
    if (wanted && factorList) Store().userData()->SetUniqueFactors(factors);
    if (wallet) wallet->Apply();
    if (wholeWallet) Store().SetUserWealthData(wholeWallet);
    // A message stays until it is read, where the screen's own word of the reward would replace
    // a toast.
    if (!notGiven.empty()) engine::Spawn(prompts::Message(notGiven));
    CheckNoticeKey(answer);
    if (lockDate) Store().release_lock_date = *lockDate;
}

/// Whatever screen is open by then: the wallet may have changed on the server before it refused.
/// A refusal of the wallet's own request would only repeat itself.
void RefreshWallet(Endpoint endpoint, const Outcome&) {
    if (endpoint != SERVER_USER_WEALTH_URL && Store().sessionID) {
        NetworkManager::Instance().UserWealthData();
    }
}

Task<> OnRefused(Endpoint endpoint, bool failPop, Outcome& outcome) {
    if (!failPop) co_return;

    Debug::LogFormat("네트워크 에러 코드 : {0} / {1}", outcome.Code(), endpoint.Url());
    stage::ShowIndicator(false);
    if (outcome.status == Status::NOT_ENOUGH_GEM) {
        co_await prompts::GemShortage();
    } else if (!co_await WWWHelper::Instance().ShowError(outcome.Description())) {
        outcome.kind = Outcome::Kind::Abandoned;
    }
}

Operation Dispatched(Endpoint endpoint, Params data, bool failPop) {
    return {endpoint,
            std::move(data),
            {.isSuccess = IsSuccess,
             .onAccepted = std::bind_front(OnCallBack, endpoint),
             .onAnyRefusal = std::bind_front(RefreshWallet, endpoint),
             .onRefused = std::bind_front(OnRefused, endpoint, failPop)}};
}

/// The wallet itself is stored with every accepted answer (`OnCallBack`); its message is for the
/// screen that asked.
void UserWealthDataCallBack(const Answer& answer) {
    stage::EventMessage(answer["datas"]["user_info"]["access_event_message"].TextOrEmpty());
}

/// The wallet's entry after the change; null when it has none and gains none.
Ptr<UserGoods> ApplyReward(records::UserWealthData& wallet, const Ptr<UserGoods>& reward) {
    if (const auto held = wallet.GetUserGoods(reward->tid)) {
        const std::int64_t sum = std::int64_t{held->count} + reward->count;
        held->count =
            static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
        Store().GoodsRemainSecond(*held, reward->count);
        return held;
    }
    return reward->count > 0 ? wallet.user_goods_list.emplace_back(reward) : nullptr;
}

}  // namespace

Operation Common(Endpoint endpoint, Params data) {
    return Dispatched(endpoint, std::move(data), true);
}

Operation Silent(Endpoint endpoint, Params data) {
    return Dispatched(endpoint, std::move(data), false);
}

Operation ForOpenTitle(Operation operation) {
    operation.rules.ofOpenTitle = true;
    return operation;
}

void SetServerClock(const Answer& answer) {
    Store().SetServerTimestamp(answer["server_time"].As<double>());
}

void CheckNoticeKey(const Answer& answer) {
    const Answer key = answer["notice_gms_key"];
    auto* ticker = core::FindPort<core::TickerPort>();
    if (ticker && key.IsText()) ticker->NoticeGmsCheck(key.Text());
}

Call<> NetworkManager::UserWealthData(Completion<> callback) {
    return Send(Common(SERVER_USER_WEALTH_URL), callback, UserWealthDataCallBack);
}

WalletChange::WalletChange(const Answer& datas) {
    if (const Answer rewards = datas["total_reward_info"]) {
        mRewards = rewards.As<records::TotalRewardData>().goods_list;
        if (const Answer latest = datas["user_goods_list"]; latest && !mRewards.empty()) {
            mLatest = latest.List<UserGoods>();
        }
    }
    if (datas["user_info"]) mUserInfo = datas.As<records::UserWealthData>();
}

void WalletChange::Apply() const {
    if (!mRewards.empty()) {
        records::UserWealthData& wallet = *Store().userWealthData;
        for (const auto& reward : mRewards) {
            const auto held = ApplyReward(wallet, reward);
            const auto latest = records::FindBy(mLatest, &UserGoods::tid, reward->tid);
            if (held && latest) held->free_gem_min_expire = latest->free_gem_min_expire;
        }
        Store().GoodsInfoUpdate(wallet);
    }
    if (mUserInfo) Store().UserInfoUpdate(*mUserInfo);
}

void NetworkManager::UniqueFactorParsing(const Answer& datas) {
    if (const Answer factors = datas["user_unique_factor_list"]) {
        Store().userData()->SetUniqueFactors(factors.List<records::UserUniqueFactor>());
    }
}

}  // namespace quillmere::net
