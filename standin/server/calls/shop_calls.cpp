// The shop: ticket packs, packages and subscriptions bought with gems, the daily reward of a
// subscription, the daily video mission with its milestone bonuses, and the gem history.

#include <algorithm>
#include <limits>
#include <optional>

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/periods.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 3600;

/// What a product gives: goods of the service, by their id in "goods".
struct ProductItem {
    /// "NORMAL" or "BONUS" at purchase, "DAILY" each day, "BUFF" for as long as it lasts.
    std::string reward = "NORMAL";
    // Matched by GoodsKind against the ids of the catalogue's goods rules when the item is given,
    // so a buff's is not looked up.
    int goods = 0;
    int count = 0;     ///< of a buff, its value
    std::string buff;  ///< of a buff, its name, such as "ATTENDANCE_REWARD_ADDRATIO"
};

struct Product {
    std::int64_t id = 0;
    std::string tab;
    int limit = 0;  ///< purchases per account; 0: no limit
    // Such a product is refused by RequireBuyable, so neither checking nor buying it succeeds
    // here.
    bool cash = false;
    int gems = 0;
    // The id of a product that must have been bought before this one; 0: none.
    std::int64_t prerequisite = 0;
    // Unix seconds. Both ends belong to the sale period, and a product without an end date stays
    // on sale for good.
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool active = true;
    std::vector<ProductItem> items;

    bool IsSubscription() const { return tab == "SUBSCRIBE"; }
};

/// The "shop" section of service.json. The catalogue that the client downloads is made from the
/// same section (content/data_files.cpp).
struct ShopSettings {
    std::vector<Product> products;
    int subscriptionDays = 30;
    /// Rows of the history that the answer sends at once, and how the paths are named in it.
    int historyPageRows = 200;
    // The history's log type by request path. A path that is not listed is recorded as kind 0.
    std::map<std::string, int> historyKinds;
    /// The daily video mission.
    int videosPerDay = 0;
    int videoGems = 0;
    std::vector<int> milestoneGems;  ///< after 3, 6, 9 … videos

    // The reference points into this object's own list, so the settings must outlive it:
    // BuyProduct and ReceiveDaily keep them in a local for that reason.
    const Product& Find(std::int64_t id) const {
        const auto found = std::ranges::find(products, id, &Product::id);
        Require(found != products.end(), Status::NoSuchItem);
        return *found;
    }
};

void from_json(const Json& json, ProductItem& item) {
    item.reward = json.value("reward_type", "NORMAL");
    item.goods = json.value("goods", 0);
    item.count = json.value("item_qny", 0);
    item.buff = json.value("buff", "");
}

void from_json(const Json& json, Product& product) {
    product.id = json.value("seq_product", std::int64_t{0});
    product.tab = json.value("tab_id", "");
    product.limit = json.value("limit_value", 0);
    // Whatever is not "CASH" is priced in gems.
    product.cash = json.value("pay_type", "GEM") == "CASH";
    product.gems = json.value("cost", 0);
    product.prerequisite = json.value("require_buy_product", std::int64_t{0});
    product.start = json.value("start_date", std::int64_t{0});
    product.end = json.value("end_date", std::numeric_limits<std::int64_t>::max());
    product.active = json.value("active_yn", "Y") == "Y";
    product.items = json.value("items", std::vector<ProductItem>{});
}

void from_json(const Json& json, ShopSettings& settings) {
    settings.products = json.value("products", std::vector<Product>{});
    settings.subscriptionDays = json.value("subscription_days", 30);
    // At least 1, because GemHistory divides by it to count the pages.
    settings.historyPageRows = std::max(1, json.value("history_page_rows", 200));
    for (const Json& kind : json.value("history", Json::array())) {
        settings.historyKinds[kind.value("path", "")] = kind.value("action_id", 0);
    }
    const Json video = json.value("video_mission", Json::object());
    settings.videosPerDay = video.value("per_day", 0);
    settings.videoGems = video.value("gems", 0);
    settings.milestoneGems = video.value("milestone_gems", std::vector<int>{});
}

// A record may exist with everything at zero: looking a product up in the map creates one. A count
// of 0 therefore means never bought.
struct Bought {
    /// Purchases made; of a subscription, those of its present term.
    std::int64_t count = 0;
    /// A subscription's end and its last daily reward, in Unix seconds; 0: none.
    std::int64_t endDate = 0;
    // Kept when a new term is bought, so that ending one term and starting another on the same day
    // does not pay the daily reward twice.
    std::int64_t rewardedAt = 0;
};

struct HistoryEntry {
    // Negative when spent, and never 0: RecordGemHistory drops changes of nothing.
    int gems = 0;  ///< received when positive
    std::int64_t at = 0;
    int kind = 0;
    int title = 0;
};

struct DailyVideos {
    // A day number of the service's calendar, not Unix seconds. It never goes back, since MoveOn
    // raises it and nothing else here sets it.
    std::int64_t day = 0;
    int watched = 0;
    std::vector<int> collected;  ///< milestones
};

bool Holds(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

/// The player's "shop" document.
struct Purchases {
    std::map<std::int64_t, Bought> products;
    // Oldest first, as entries are appended; GemHistory reads it from the back.
    std::vector<HistoryEntry> history;
    DailyVideos videos;
};

// The member names are the JSON keys, and a missing key takes the member's default. A new member
// is therefore harmless to documents already stored, while a renamed one loses its stored value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Bought, count, endDate, rewardedAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HistoryEntry, gems, at, kind, title)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyVideos, day, watched, collected)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Purchases, products, history, videos)

ShopSettings Settings(const Call& call) {
    return call.Settings<ShopSettings>("shop");
}

Purchases& PurchasesOf(Call& call) {
    return call.State<Purchases>("shop");
}

std::string_view GoodsKind(const Call& call, int id) {
    const auto& goods = call.service.catalogue.Rules().goods;
    const auto found = std::ranges::find(goods, id, &GoodsRule::id);
    // An unknown id is a mistake in the service's data, not in the player's request, hence a logic
    // error and not a Refusal.
    if (found == goods.end()) throw std::logic_error("the shop names goods that do not exist");
    return found->kind;
}

// "NORMAL" takes in "BONUS" too; other words must match exactly. The callers ask for "NORMAL" or
// "DAILY", so a "BUFF" item never reaches the wallet: BuffList reports it instead.
bool IsGiven(const ProductItem& item, std::string_view reward) {
    return item.reward == reward || (reward == "NORMAL" && item.reward == "BONUS");
}

// Takes no payment and records no purchase; callers settle both, and any conditions, beforehand.
void Give(Call& call, const Product& product, std::string_view reward) {
    for (const ProductItem& item : product.items) {
        if (IsGiven(item, reward)) call.GetWallet().Add(GoodsKind(call, item.goods), item.count);
    }
}

/// Refuses a purchase whose goods would not all fit in the wallet, counting the gems it spends
/// as room: a purchase cannot be partly delivered once it is paid for.
void RequireRoomFor(Call& call, const Product& product) {
    // Summed by kind before comparing, because two items of one kind may each fit alone but not
    // together: 60 and 60 do not fit in a room of 100.
    std::map<std::string_view, std::int64_t> gained;
    for (const ProductItem& item : product.items) {
        if (IsGiven(item, "NORMAL")) gained[GoodsKind(call, item.goods)] += item.count;
    }
    for (const auto& [kind, count] : gained) {
        // With room for 50 gems, a product that costs 100 and gives 120 passes, since 120 <= 150.
        // This holds because BuyProduct spends before it gives.
        const std::int64_t room =
            std::int64_t{call.GetWallet().Room(kind)} + (kind == kGem ? product.gems : 0);
        Require(count <= room, Status::GoodsFull);
    }
}

/// Why the product cannot be bought now, if it cannot.
void RequireBuyable(Call& call, const Product& product) {
    Require(product.active && !product.cash, Status::CannotPurchase);
    Require(product.start <= call.now && call.now <= product.end, Status::CannotPurchase);
    Purchases& purchases = PurchasesOf(call);
    // Creates an empty record on a first look. The reference stays valid when the prerequisite's
    // lookup below inserts another, as std::map does not move its elements.
    const Bought& bought = purchases.products[product.id];
    // A subscription may be bought again once its term is over.
    if (product.IsSubscription()) {
        // A subscription never bought has an end of 0 and passes. The term is over at the very
        // second of its end, as in PurchaseList and ReceiveDaily.
        Require(bought.endDate <= call.now, Status::CannotPurchase);
    } else {
        // With a limit of 2, counts 0 and 1 pass and 2 is refused. Subscriptions do not come this
        // way, so their limit is not consulted.
        Require(product.limit == 0 || bought.count < product.limit, Status::CannotPurchase);
    }
    // Asks whether the other product was ever bought, not whether its term still runs.
    Require(product.prerequisite == 0 || purchases.products[product.prerequisite].count > 0,
            Status::ConditionNotMet);
    RequireRoomFor(call, product);
}

// Zero stands for "none" in the stored record, which the answer shows as JSON null.
Json Nullable(std::int64_t seconds) {
    return seconds > 0 ? Json(seconds) : Json();
}

Json PurchaseList(Call& call) {
    Json list = Json::array();
    for (const auto& [id, bought] : PurchasesOf(call).products) {
        // Leaves out the empty records that mere lookups created.
        if (bought.count == 0) continue;
        // A subscription whose term is over is owned no more.
        const bool ended = bought.endDate != 0 && bought.endDate <= call.now;
        // An ended subscription keeps its row and its dates, with a count of 0.
        list.push_back({{"seq_product", id},
                        {"count", ended ? 0 : bought.count},
                        {"get_daily_reward_date", Nullable(bought.rewardedAt)},
                        {"end_date", Nullable(bought.endDate)}});
    }
    return list;
}

Json ShopList(Call& call) {
    return {{"user_product_purchase_list", PurchaseList(call)}};
}

Json CheckProduct(Call& call) {
    // The same conditions as BuyProduct, with nothing spent. The gem balance is not among them.
    // The temporary settings live until the whole statement ends, so the reference from Find
    // holds.
    RequireBuyable(call, Settings(call).Find(call.Number("seq_product")));
    return Json::object();
}

Json BuyProduct(Call& call) {
    const ShopSettings settings = Settings(call);
    const Product& product = settings.Find(call.Number("seq_product"));
    RequireBuyable(call, product);
    // Must precede Give: RequireRoomFor has counted the gems spent here as room for those the
    // product brings.
    call.GetWallet().Spend(kGem, product.gems);
    Bought& bought = PurchasesOf(call).products[product.id];
    if (product.IsSubscription()) {
        // A new term: the one before it ended, so it no longer counts towards the limit.
        bought.count = 0;
        // Counted from the second of purchase, not from midnight: 30 days add 2,592,000 seconds.
        bought.endDate = call.now + settings.subscriptionDays * kSecondsPerDay;
    }
    ++bought.count;
    Give(call, product, "NORMAL");
    return {{"seq_product", product.id}, {"user_product_purchase_list", PurchaseList(call)}};
}

Json ReceiveDaily(Call& call) {
    const ShopSettings settings = Settings(call);
    const Product& product = settings.Find(call.Number("seq_product"));
    Bought& bought = PurchasesOf(call).products[product.id];
    // Other products have no daily reward, and a term that has reached its end pays no more.
    Require(product.IsSubscription() && call.now < bought.endDate, Status::ConditionNotMet);
    // Days are those of the player's service, so the reward returns at that zone's midnight and
    // not 24 hours after the last one.
    Calendar::OfService(call).RequireLaterDay(bought.rewardedAt, call.now);
    bought.rewardedAt = call.now;
    Give(call, product, "DAILY");
    return {{"seq_product", product.id}, {"user_product_purchase_list", PurchaseList(call)}};
}

Json GemHistory(Call& call) {
    const std::string type = call.Text("type");
    Require(type == "CHARGE" || type == "USE", Status::BadParameter);
    const int page = call.Number("page");
    // "list_size" counts pages, not rows: it says how many pages to send at once, beginning with
    // "page".
    const int pages = call.Number("list_size");
    Require(page >= 1 && pages >= 1, Status::BadParameter);

    const int rows = Settings(call).historyPageRows;
    // Pointers into the stored history, which hold because nothing in this function appends to it.
    std::vector<const HistoryEntry*> chosen;
    const auto& history = PurchasesOf(call).history;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        if ((entry->gems > 0) == (type == "CHARGE")) chosen.push_back(&*entry);
    }
    // With 200 rows a page, page 2 and a list_size of 3 send entries 200 to 799, as far as they
    // exist. A page past the end makes first at least last, so the list is empty. Widening to
    // size_t before multiplying keeps large page numbers out of int arithmetic.
    const std::size_t first = std::size_t(page - 1) * rows;
    const std::size_t last = std::min(chosen.size(), first + std::size_t(pages) * rows);
    Json list = Json::array();
    for (std::size_t i = first; i < last; ++i) {
        const HistoryEntry& entry = *chosen[i];
        list.push_back({{"gem", std::abs(entry.gems)},
                        {"desc", ""},
                        {"regist_date", entry.at},
                        {"log_type", entry.kind},
                        {"seq_title", entry.title},
                        {"seq_chapter", 0}});
    }
    const int total = static_cast<int>(chosen.size());
    // The page count is rounded up: 401 entries at 200 rows make (401 + 199) / 200 = 3 pages, and
    // no entries make 0.
    return {{"gem", call.GetWallet().Count(kGem)},
            {"total_count", total},
            {"total_page", (total + rows - 1) / rows},
            {"list", std::move(list)}};
}

/// Today's videos, begun afresh on a later service day; with a clock moved back, those of the
/// latest day reached.
DailyVideos& TodaysVideos(Call& call) {
    DailyVideos& videos = PurchasesOf(call).videos;
    // MoveOn stores the new day itself, so the counts must be cleared in this same step; a second
    // call on that day returns false and leaves them alone.
    if (MoveOn(videos.day, Calendar::OfService(call).Day(call.now))) {
        videos.watched = 0;
        videos.collected.clear();
    }
    return videos;
}

/// Refuses while a clock moved back is before the latest day reached: then nothing pays.
void RequireToday(const Call& call, const DailyVideos& videos) {
    RequireReached(videos.day, Calendar::OfService(call).Day(call.now));
}

// Even a request that only looks goes through TodaysVideos, and so may begin the new day.
Json DailyVideoRecord(Call& call) {
    const DailyVideos& videos = TodaysVideos(call);
    Json record = {{"today_count", videos.watched},
                   {"final_reward_receive_flag", "N"},
                   {"update_date", call.now}};
    // The answer carries these five flags whatever milestones are configured.
    for (int milestone = 3; milestone <= 15; milestone += 3) {
        record["reward_receive_flag_" + std::to_string(milestone)] =
            Holds(videos.collected, milestone) ? "Y" : "N";
    }
    return record;
}

// Callers change the wallet before calling this, so that the goods list shows the gems just given.
Json DailyVideoAnswer(Call& call) {
    return {{"user_info", {{"user_daily_video_info", DailyVideoRecord(call)}}},
            {"user_goods_list", call.GetWallet().GoodsList()}};
}

Json DailyVideo(Call& call) {
    return DailyVideoAnswer(call);
}

Json WatchDailyVideo(Call& call) {
    const ShopSettings settings = Settings(call);
    DailyVideos& videos = TodaysVideos(call);
    // Before the daily limit, because with a clock moved back the counts belong to a later day:
    // the refusal then names the clock and not a lack of videos.
    RequireToday(call, videos);
    Require(videos.watched < settings.videosPerDay, Status::NoMoreVideos);
    ++videos.watched;
    call.GetWallet().Add(kGem, settings.videoGems);
    // The same video also advances the running missions that count videos.
    CountMission(call, Quest::Videos);
    return DailyVideoAnswer(call);
}

Json CollectMilestone(Call& call) {
    const ShopSettings settings = Settings(call);
    const std::string flag = call.Text("reward_type");
    constexpr std::string_view kPrefix = "reward_receive_flag_";
    Require(flag.starts_with(kPrefix), Status::BadParameter);
    const auto milestone = ParseNumber(flag.substr(kPrefix.size()));
    Require(milestone && *milestone > 0 && *milestone % 3 == 0, Status::BadParameter);
    // "reward_receive_flag_9" gives 9 and so index 2, the third entry of the configured bonuses.
    // The check above excludes 0 and negatives, which would wrap round as an unsigned index.
    const std::size_t index = std::size_t(*milestone / 3 - 1);
    Require(index < settings.milestoneGems.size(), Status::NoSuchItem);
    DailyVideos& videos = TodaysVideos(call);
    RequireToday(call, videos);
    // Reaching the milestone is enough, so several may be collected later the same day and in any
    // order.
    Require(videos.watched >= *milestone, Status::ConditionNotMet);
    Require(!Holds(videos.collected, *milestone), Status::AlreadyRewarded);
    videos.collected.push_back(*milestone);
    call.GetWallet().Add(kGem, settings.milestoneGems[index]);
    return DailyVideoAnswer(call);
}

const Feature kShop({
    {"game/shop", ShopList},
    {"shop/check_product", CheckProduct},
    {"shop/buy_product", BuyProduct},
    {"shop/product_receive", ReceiveDaily},
    {"usergame/gem_history", GemHistory},
    {"video/video_gift_daily", DailyVideo},
    {"video/video_gift_daily_view", WatchDailyVideo},
    {"video/video_gift_daily_get_reward", CollectMilestone},
});

}  // namespace

// Bypasses RequireBuyable and the purchase record: nothing is charged, and the product's limit and
// prerequisites are neither checked nor affected. An unknown id is refused as NoSuchItem.
void GiveProductReward(Call& call, std::int64_t product) {
    Give(call, Settings(call).Find(product), "NORMAL");
}

void RecordGemHistory(Call& call, const Wallet& wallet) {
    const auto& goods = call.service.catalogue.Rules().goods;
    struct Move {
        int gems;
        std::string_view path;
    };
    std::vector<Move> moves;
    const Json& changes = wallet.Changes();
    for (std::size_t at = 0; at < changes.size(); ++at) {
        const Json& change = changes[at];
        const auto rule = std::ranges::find(goods, change.value("tid", 0), &GoodsRule::id);
        if (rule != goods.end() && (rule->kind == kGem || rule->kind == "free_gem")) {
            // FiledAs runs parallel to Changes, one name for each change. An empty name files the
            // change under the request's own path.
            const std::string& filedAs = wallet.FiledAs()[at];
            if (const int count = change.value("count", 0); count != 0) {
                moves.push_back({count, filedAs.empty() ? call.path : filedAs});
            }
        }
    }
    // Most of the work below, such as reading the shop settings, is spared for a request that
    // moved no gems.
    if (moves.empty()) return;
    const ShopSettings settings = Settings(call);
    int title = 0;
    try {
        title = call.Number("seq_title");
    } catch (const Refusal&) {
        // Most of what moves gems concerns no title.
    }
    // What one request spent and what it gave are two entries, as a purchase's gems are.
    for (const Move& move : moves) {
        const auto kind = settings.historyKinds.find(std::string(move.path));
        PurchasesOf(call).history.push_back(
            {.gems = move.gems,
             .at = call.now,
             .kind = kind == settings.historyKinds.end() ? 0 : kind->second,
             .title = title});
    }
}

Json DailyVideoInfo(Call& call) {
    return DailyVideoRecord(call);
}

Json VideoMissionConstants(const Call& call) {
    const ShopSettings settings = Settings(call);
    Json constants = {{"AD_MISSION_MAX_VALUE", std::to_string(settings.videosPerDay)},
                      {"AD_MISSION_REWARD", std::to_string(settings.videoGems)}};
    // The keys name the number of videos, not the index: entry 0 becomes AD_MISSION_REWARD_3 and
    // entry 1 AD_MISSION_REWARD_6. CollectMilestone maps them back the same way.
    for (std::size_t i = 0; i < settings.milestoneGems.size(); ++i) {
        constants["AD_MISSION_REWARD_" + std::to_string(3 * (i + 1))] =
            std::to_string(settings.milestoneGems[i]);
    }
    return constants;
}

Json BuffList(Call& call) {
    const ShopSettings settings = Settings(call);
    Json list = Json::array();
    for (const auto& [id, bought] : PurchasesOf(call).products) {
        // A buff lasts as long as the subscription that brings it.
        if (bought.endDate <= call.now) continue;
        const auto product = std::ranges::find(settings.products, id, &Product::id);
        // A product since removed from the settings may still be in the player's document; its
        // buffs end with it.
        if (product == settings.products.end()) continue;
        for (const ProductItem& item : product->items) {
            if (item.reward != "BUFF") continue;
            list.push_back(
                {{"user_buff_idx", std::ssize(list) + 1},
                 {"buff_name", item.buff},
                 {"buff_id", 0},
                 {"seq_title", 0},
                 {"buff_type", "SUBSCRIBE"},
                 {"buff_value", item.count},
                 {"start_date", bought.endDate - settings.subscriptionDays * kSecondsPerDay},
                 {"end_date", bought.endDate}});
        }
    }
    return list;
}

// Buffs of one name add up: two running subscriptions worth 10 and 20 give 30. Without any the
// result is 0.
int BuffValue(Call& call, std::string_view name) {
    int total = 0;
    for (const Json& buff : BuffList(call)) {
        if (buff["buff_name"] == name) total += buff["buff_value"].get<int>();
    }
    return total;
}

Json SubscriptionList(Call& call) {
    Json list = Json::array();
    const int days = Settings(call).subscriptionDays;
    for (const auto& [id, bought] : PurchasesOf(call).products) {
        // Skips products without a term. Unlike BuffList, this keeps subscriptions that have
        // ended, with their dates.
        if (bought.endDate == 0) continue;
        list.push_back({{"seq_product", id},
                        {"start_date", bought.endDate - days * kSecondsPerDay},
                        {"end_date", bought.endDate},
                        {"is_auto_play", false}});
    }
    return list;
}

}  // namespace quillmere::standin
