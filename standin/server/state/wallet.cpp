/*
 * Works out what a player holds at the one moment fixed in mNow, and records what the request
 * changes. Reads and changes alike start from Current, which loads the stored row and adds the
 * charges that time has earned since. That result is written back only by Add and ShortenWait, so
 * a plain read leaves the row as it was. Spend is a checked Add of a negative amount, so both fill
 * the same lists of changes.
 */
#include "standin/server/state/wallet.h"

#include <algorithm>
#include <stdexcept>

#include "standin/server/status.h"

namespace quillmere::standin {
namespace {

// A rule with no recharge time never charges, which also keeps Current from dividing by zero.
bool IsCharging(const GoodsRule& rule, const Holding& holding) {
    return rule.rechargeSeconds > 0 && holding.count < rule.rechargeTo;
}

}  // namespace

Wallet::Wallet(PlayerStore& store, const Player& player, const ServiceRules& rules,
               std::int64_t now)
    : mStore(store), mPlayer(player), mRules(rules), mNow(now) {}

int Wallet::Count(std::string_view kind) const {
    return Current(RuleOf(kind)).count;
}

int Wallet::Room(std::string_view kind) const {
    const GoodsRule& rule = RuleOf(kind);
    return std::max(0, rule.max - Current(rule).count);
}

void Wallet::Spend(std::string_view kind, int amount, std::string_view filedAs) {
    // Checked first, because Add would stop at zero and take less than the price.
    Require(Count(kind) >= amount, kind == kGem ? Status::NotEnoughGems : Status::NotEnoughTickets);
    Add(kind, -amount, filedAs);
}

void Wallet::Add(std::string_view kind, int amount, std::string_view filedAs) {
    const GoodsRule& rule = RuleOf(kind);
    Holding holding = Current(rule);
    const int before = holding.count;
    // Summed in 64 bits so that a large amount cannot overflow before the clamp. With a limit of
    // 100, adding 10 to 95 gives 100: the change is 5, and 5 are listed as not given.
    holding.count =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{before} + amount, 0, rule.max));
    // For a full stock, Current has moved chargingSince up to now, so a spend that starts it
    // charging begins a whole wait.
    mStore.SaveHolding(mPlayer, rule.id, holding);
    if (holding.count != before) {
        mChanges.push_back({{"tid", rule.id}, {"count", holding.count - before}});
        mFiledAs.emplace_back(filedAs);
    }
    const std::int64_t lost = std::int64_t{before} + amount - holding.count;
    if (amount > 0 && lost > 0) {
        mNotGiven.push_back({{"tid", rule.id}, {"count", lost}});
    }
}

void Wallet::ShortenWait(std::string_view kind, int seconds) {
    const GoodsRule& rule = RuleOf(kind);
    Holding holding = Current(rule);
    // Only the start moves; the next Current turns the time into charges, or drops it if the stock
    // is full.
    holding.chargingSince -= seconds;
    mStore.SaveHolding(mPlayer, rule.id, holding);
}

std::int64_t Wallet::SecondsToNextCharge(std::string_view kind) const {
    const GoodsRule& rule = RuleOf(kind);
    const Holding holding = Current(rule);
    return IsCharging(rule, holding) ? holding.chargingSince + rule.rechargeSeconds - mNow : 0;
}

Json Wallet::GoodsList() const {
    Json list = Json::array();
    for (const GoodsRule& rule : mRules.goods) {
        const Holding holding = Current(rule);
        const std::int64_t missing = rule.rechargeTo - holding.count;
        const std::int64_t fullAt = holding.chargingSince + missing * rule.rechargeSeconds;
        list.push_back({{"tid", rule.id},
                        {"count", holding.count},
                        {"remain_seconds", IsCharging(rule, holding) ? fullAt - mNow : 0},
                        {"free_gem_min_expire", ""}});
    }
    return list;
}

const GoodsRule& Wallet::RuleOf(std::string_view kind) const {
    const auto rule = std::ranges::find(mRules.goods, kind, &GoodsRule::kind);
    if (rule == mRules.goods.end()) {
        throw std::runtime_error("service.json has no goods of kind " + std::string(kind));
    }
    return *rule;
}

Holding Wallet::Current(const GoodsRule& rule) const {
    Holding holding = mStore.LoadHolding(mPlayer, rule.id).value_or(Holding{rule.start, mNow});
    if (IsCharging(rule, holding) && holding.chargingSince <= mNow) {
        // With 600 seconds a charge, a count of 2 out of 5, a start at 1000 and now at 2500, two
        // charges are added and the start moves to 2200, so the 300 seconds left over still count.
        const auto charges = std::min<std::int64_t>(
            (mNow - holding.chargingSince) / rule.rechargeSeconds, rule.rechargeTo - holding.count);
        holding.count += static_cast<int>(charges);
        holding.chargingSince += charges * rule.rechargeSeconds;
    }
    // A full stock banks no time. A clock set back before the last charge counted charges nothing
    // until it passes that time again, so that no time is counted twice.
    if (!IsCharging(rule, holding)) {
        holding.chargingSince = std::max(holding.chargingSince, mNow);
    }
    return holding;
}

}  // namespace quillmere::standin
