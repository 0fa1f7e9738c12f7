// A title's collection: the items that the player holds, and those bought for gems.

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/dress_state.h"
#include "standin/server/content/collection.h"
#include "standin/server/state/wallet.h"

namespace quillmere::standin {
namespace {

// This and `kForSale` are values of an item's "type"; `kSubtracts` is a value of its effect's
// "type".
constexpr int kHeldFromStart = 0;
constexpr int kForSale = 2;
constexpr int kSubtracts = 2;

/// The player's "collection" document: by title, the items bought and what they have added to
/// each unique factor.
struct Collections {
    struct OfTitle {
        std::set<int> bought;
        std::map<int, int> factors;
    };
    // The library writes a map with number keys as a list of [key, value] pairs, not as a JSON
    // object.
    std::map<int, OfTitle> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Collections::OfTitle, bought, factors)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Collections, titles)

Collections::OfTitle& CollectionIn(Call& call, const Title& title) {
    // The first access for a title adds an empty entry, so merely listing a collection creates one
    // too.
    return call.State<Collections>("collection").titles[title.id];
}

// An item without a "type" counts as for sale, so it is held only once bought.
bool Holds(const Collections::OfTitle& own, const Json& item) {
    return own.bought.contains(item.value("id", 0)) ||
           item.value("type", kForSale) == kHeldFromStart;
}

Json BuyCollectionItem(Call& call) {
    const Title& title = call.RequestedTitle();
    const Json* item = FindCollectionItem(title, call.Number("collection_item_tid"));
    Require(item != nullptr, Status::NoSuchItem);
    // Items held from the start already stop here with `CannotPurchase`, so `AlreadyOwned` below
    // is left for items bought before.
    Require(item->value("type", kForSale) == kForSale, Status::CannotPurchase);
    Collections::OfTitle& own = CollectionIn(call, title);
    Require(!Holds(own, *item), Status::AlreadyOwned);
    call.GetWallet().Spend(kGem, item->value("price", 0));
    own.bought.insert(item->value("id", 0));
    if (item->contains("effect")) {
        const Json& effect = item->at("effect");
        // The effect is added up at purchase and stored as a sum, so editing the item later does
        // not change what the player already has. With value 3, a factor at 5 goes to 2 if the
        // effect subtracts and to 8 otherwise.
        const int value = effect.value("value", 0);
        own.factors[UniqueFactorId(title, effect.at("factor"))] +=
            effect.value("type", 1) == kSubtracts ? -value : value;
    }
    return {{"user_title_info_new", {{"collection_item_list", OwnedCollection(call, title)}}},
            {"user_unique_factor_list", UniqueFactorRecords(call, title)}};
}

const Feature kCollection({
    {"usergame/collection_item_buy", BuyCollectionItem},
});

}  // namespace

// Walks the title's items, so the ids follow the title's order and a bought item that has left the
// title is not listed, though its stored effect still counts.
Json OwnedCollection(Call& call, const Title& title) {
    const Collections::OfTitle& own = CollectionIn(call, title);
    Json ids = Json::array();
    for (const Json& item : title.collection) {
        if (Holds(own, item)) ids.push_back(item.value("id", 0));
    }
    return ids;
}

Json UniqueFactorRecords(Call& call, const Title& title) {
    // Starts from what costumes give and adds the collection's sums: 2 from costumes and -1 from
    // the collection make 1.
    std::map<int, int> factors = CostumeFactors(call, title);
    for (const auto& [factor, value] : CollectionIn(call, title).factors) factors[factor] += value;
    Json list = Json::array();
    for (const auto& [factor, value] : factors) {
        list.push_back({{"seq_factor", factor}, {"value", value}});
    }
    return list;
}

}  // namespace quillmere::standin
