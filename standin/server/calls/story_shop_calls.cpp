// The shops inside the action engine's stories: a stock of items for each shop and generation
// key, bought for gems one piece at a time, which may lead the story to a node of its own.

#include <algorithm>

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

struct StockItem {
    std::int64_t tid = 0;
    int count = 0;
};

struct ShopStock {
    /// The number by which purchases name it.
    std::int64_t idx = 0;
    std::int64_t tid = 0;
    std::string genKey;
    std::vector<StockItem> items;
};

/// The player's "story_shops" document.
struct StoryShops {
    std::int64_t lastIdx = 0;
    std::map<int, std::vector<ShopStock>> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StockItem, tid, count)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ShopStock, idx, tid, genKey, items)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StoryShops, lastIdx, titles)

const Json& ShopOf(const Title& title, std::int64_t tid) {
    for (const Json& shop : title.storyShops) {
        if (shop.value("tid", std::int64_t{0}) == tid) return shop;
    }
    throw Refusal(Status::NoSuchItem);
}

const Json& ItemOf(const Json& shop, std::int64_t tid) {
    for (const Json& item : shop.at("items")) {
        if (item.value("tid", std::int64_t{0}) == tid) return item;
    }
    throw Refusal(Status::NoSuchItem);
}

Json ShopRecord(const ShopStock& stock) {
    Json items = Json::array();
    for (const StockItem& item : stock.items) {
        items.push_back({{"tid", item.tid}, {"count", item.count}});
    }
    return {{"shop_idx", stock.idx}, {"shop_tid", stock.tid}, {"ingame_shop_item_list", items}};
}

/// "GEN" stocks the shop once for each generation key; "GET" gives the stock last made, and
/// makes one when there is none yet.
Json GetShopInfo(Call& call) {
    const Title& title = call.RequestedTitle();
    const std::int64_t tid = call.Number("shop_tid");
    const Json& shop = ShopOf(title, tid);
    const std::string type = call.Text("type");
    Require(type == "GEN" || type == "GET", Status::BadParameter);
    const std::string key = call.Text("gen_key");

    StoryShops& shops = call.State<StoryShops>("story_shops");
    std::vector<ShopStock>& stocks = shops.titles[title.id];
    const auto found = std::ranges::find_if(stocks | std::views::reverse, [&](const ShopStock& s) {
        return s.tid == tid && (type == "GET" || s.genKey == key);
    });
    if (found != std::ranges::end(stocks | std::views::reverse)) {
        return {{"shop_info", ShopRecord(*found)}};
    }
    ShopStock& stock = stocks.emplace_back(ShopStock{++shops.lastIdx, tid, key, {}});
    for (const Json& item : shop.value("items", Json::array())) {
        stock.items.push_back({item.value("tid", std::int64_t{0}), item.value("count", 1)});
    }
    return {{"shop_info", ShopRecord(stock)}};
}

void ApplyFactor(const Title& title, const Json& item, Progress& progress) {
    if (!item.contains("factor")) return;
    const int index = item.value("factor", 0);
    progress.factors.resize(title.StartingFactors().size());
    for (const FactorRule& rule : title.factors) {
        if (rule.index == index) {
            int& value = progress.factors.at(std::size_t(index) - 1);
            value = std::clamp(value + item.value("value", 0), 0, rule.max);
        }
    }
}

/// Sells one piece of an item that is left, and answers as a story answer does. An item that
/// leads on moves the reader to its node, which must be one that the shop's line names.
Json BuyItem(Call& call) {
    const Title& title = call.RequestedTitle();
    Progress& progress = call.ProgressIn(title);
    Require(RequestedChapter(call, title) == progress.chapter && progress.InChapter(),
            Status::NotTheCurrentChapter);
    const std::int64_t idx = call.Number("shop_idx");
    auto& stocks = call.State<StoryShops>("story_shops").titles[title.id];
    const auto stock = std::ranges::find(stocks, idx, &ShopStock::idx);
    Require(stock != stocks.end(), Status::NoSuchItem);
    const int position = call.Number("buy_item_idx");
    Require(position >= 0 && position < std::ssize(stock->items), Status::BadParameter);
    StockItem& piece = stock->items[std::size_t(position)];
    Require(piece.count > 0, Status::ConditionNotMet);

    const std::string target = call.OptionalText("choice").value_or("");
    if (!target.empty()) {
        const ScriptExits* exits = call.Story(title).FindScript(progress.trail.back().script);
        Require(exits && exits->jumps.contains(target), Status::NoSuchChoice);
    }
    const Json& item = ItemOf(ShopOf(title, stock->tid), piece.tid);
    call.GetWallet().Spend(kGem, item.value("gems", 0));
    --piece.count;
    ApplyFactor(title, item, progress);
    if (!target.empty()) progress.trail.push_back({target, progress.factors});

    return {{"shop_info", ShopRecord(*stock)},
            {"choice", progress.trail.back().script},
            {"factor", FactorList(progress)},
            {"is_end", YesNo(progress.HasFinished(progress.chapter))}};
}

const Feature kStoryShops({
    {"usergame/ingame_shop/get_ingame_shop_info", GetShopInfo},
    {"usergame/ingame_shop/buy_ingame_item", BuyItem},
});

}  // namespace
}  // namespace quillmere::standin
