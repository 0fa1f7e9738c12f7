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

void StoreLockDate(const Answer& date) {
    if (!date.Exists()) return;
    const bool isNone = !date || (date.IsText() && date.Text() == "null");
    Store().release_lock_date = isNone ? -1 : date.Long();
}

/// The kinds of goods that have a name of their own, "{goods_KIND}".
constexpr std::array<std::string_view, 6> kNamedGoods{
    "gem", "free_gem", "story_ticket", "dress_ticket", "roulette", "roulette_ticket"};

/// A grant past a holding limit gives what fits, and the answer says what it could not give.
void SayWhatWasNotGiven(const Answer& datas) {
    const Answer notGiven = datas["total_reward_info"]["not_given_list"];
    if (!notGiven) return;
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
    // A message stays until it is read, where the screen's own word of the reward would replace
    // a toast.
    if (!lines.empty()) engine::Spawn(prompts::Message(lines));
}

void OnCallBack(Endpoint endpoint, const Answer& answer, bool wanted) {
    const Answer datas = answer["datas"];
    SetServerClock(answer);
    // The factors are the open title's.
    if (wanted) NetworkManager::UniqueFactorParsing(datas);
    // The wallet's own answer is the whole truth, with any changes already in it.
    if (endpoint != SERVER_USER_WEALTH_URL) {
        NetworkManager::TotalRewardUpdate(datas);
        SayWhatWasNotGiven(datas);
        NetworkManager::UserDataUpdate(datas);
    }
    CheckNoticeKey(answer);
    StoreLockDate(datas["release_lock_date"]);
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

void UserWealthDataCallBack(const Answer& answer) {
    if (!answer["datas"]) return;
    const auto wealth = answer["datas"].Record<records::UserWealthData>();
    Store().SetUserWealthData(wealth);
    if (wealth->user_info) stage::EventMessage(wealth->user_info->access_event_message);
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

void NetworkManager::TotalRewardUpdate(const Answer& datas) {
    if (!datas["total_reward_info"]) return;
    const auto rewards = datas["total_reward_info"].As<records::TotalRewardData>().goods_list;
    if (rewards.empty()) return;

    List<UserGoods> current;
    if (const Answer list = datas["user_goods_list"]) current = list.List<UserGoods>();

    records::UserWealthData& wallet = *Store().userWealthData;
    for (const auto& reward : rewards) {
        const auto held = ApplyReward(wallet, reward);
        const auto latest = records::FindBy(current, &UserGoods::tid, reward->tid);
        if (held && latest) held->free_gem_min_expire = latest->free_gem_min_expire;
    }
    Store().GoodsInfoUpdate(wallet);
}

void NetworkManager::UserDataUpdate(const Answer& datas) {
    if (datas["user_info"]) Store().UserInfoUpdate(datas.As<records::UserWealthData>());
}

void NetworkManager::UniqueFactorParsing(const Answer& datas) {
    if (const Answer factors = datas["user_unique_factor_list"]) {
        Store().userData()->SetUniqueFactors(factors.List<records::UserUniqueFactor>());
    }
}

}  // namespace quillmere::net
