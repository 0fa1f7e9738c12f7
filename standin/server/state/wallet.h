#pragma once

#include "standin/server/content/catalogue.h"
#include "standin/server/state/player_store.h"

namespace quillmere::standin {

inline constexpr std::string_view kGem = "gem";
inline constexpr std::string_view kStoryTicket = "story_ticket";
inline constexpr std::string_view kDressTicket = "dress_ticket";

/// A player's goods during one request. Recharging is worked out from the time when they are read.
class Wallet {
public:
    Wallet(PlayerStore& store, const Player& player, const ServiceRules& rules, std::int64_t now);

    int Count(std::string_view kind) const;
    /// Refuses the request when there is too little. `filedAs` is the path under whose kind the
    /// gem history files the change, where that is not the request's own: one path may sell things
    /// that the player tells apart.
    void Spend(std::string_view kind, int amount, std::string_view filedAs = {});
    /// Room left below the holding limit.
    int Room(std::string_view kind) const;
    /// The result is kept between nothing and the holding limit; what a grant could not give is
    /// kept in `NotGiven`.
    void Add(std::string_view kind, int amount, std::string_view filedAs = {});
    /// Counts that much more time towards the recharge.
    void ShortenWait(std::string_view kind, int seconds);
    /// 0 for a stock that is not charging.
    std::int64_t SecondsToNextCharge(std::string_view kind) const;

    /// "user_goods_list".
    Json GoodsList() const;
    /// The "goods_list" of "total_reward_info": what this request has changed.
    const Json& Changes() const { return mChanges; }
    /// The `filedAs` of each change, in the same order; empty for the request's own path.
    const std::vector<std::string>& FiledAs() const { return mFiledAs; }
    /// The "not_given_list" of "total_reward_info": what grants of this request could not give
    /// because the holding limit was reached.
    const Json& NotGiven() const { return mNotGiven; }

private:
    const GoodsRule& RuleOf(std::string_view kind) const;
    Holding Current(const GoodsRule& rule) const;

    PlayerStore& mStore;
    const Player& mPlayer;
    const ServiceRules& mRules;
    std::int64_t mNow;
    Json mChanges = Json::array();
    std::vector<std::string> mFiledAs;
    Json mNotGiven = Json::array();
};

}  // namespace quillmere::standin
