// The costumes that a player buys: in a classic title for gems or a dress ticket, in the story or
// in the closet, and the looks that a classic story lets the player choose; the closet's entries of
// a title of the action engine, and a classic title's sets. What is owned and worn is the "dress"
// document.

#include <cmath>

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/dress_state.h"
#include "standin/server/content/collection.h"
#include "standin/server/content/data_files.h"
#include "standin/server/text.h"

namespace quillmere::standin {

TitleDresses& DressesIn(Call& call, const Title& title) {
    return call.State<Dresses>("dress").titles[title.id];
}

bool BuyDress(Call& call, const Title& title, const std::string& key, int gems, bool ticket,
              std::string_view filedAs) {
    if (!DressesIn(call, title).owned.insert(key).second) {
        return false;
    }
    if (ticket) {
        call.GetWallet().Spend(kDressTicket, 1);
    } else {
        call.GetWallet().Spend(kGem, gems, filedAs);
    }
    return true;
}

std::map<int, int> CostumeFactors(Call& call, const Title& title) {
    constexpr int kSubtracts = 2;
    const TitleDresses& dresses = DressesIn(call, title);
    std::map<int, int> factors;
    for (const Dress& dress : title.dresses) {
        const std::string key = title.classic ? dress.skin : std::to_string(dress.id);
        if (!dresses.owned.contains(key)) continue;
        for (const DressEffect& effect : dress.effects) {
            factors[UniqueFactorId(title, effect.factor)] +=
                effect.type == kSubtracts ? -effect.value : effect.value;
        }
    }
    return factors;
}

namespace {

const SaleItem& RequestedItem(Call& call, const Title& title) {
    const SaleItem* item = title.FindItem(call.Text("id"));
    Require(item != nullptr, Status::NoSuchItem);
    return *item;
}

/// "Dress_5_0", the look that character 5 starts with: asking for it takes off what is worn.
const CastMember* BaseLookOwner(const Title& title, const std::string& key) {
    const auto fields = SplitFields(key, "_");
    if (!title.classic || fields.size() != 3 || fields[0] != "Dress" || fields[2] != "0") {
        return nullptr;
    }
    const auto character = ParseNumber(fields[1]);
    return character ? title.FindCastMember(static_cast<int>(*character)) : nullptr;
}

/// A classic costume from the closet, or another story item, which is then put on.
Json PayForItem(Call& call) {
    const Title& title = call.RequestedTitle();
    if (const CastMember* member = BaseLookOwner(title, call.Text("id"))) {
        Require(call.OptionalText("action_type") == "EDIT", Status::BadParameter);
        DressesIn(call, title).worn.erase(member->id);
        return Json::object();
    }
    const SaleItem& item = RequestedItem(call, title);
    Json datas = Json::object();
    if (call.OptionalText("action_type") != "VIEW") {
        // A costume is a costume in the gem history, whether the story or the closet sold it.
        BuyItem(call, title, item, call.ProgressIn(title), datas,
                item.isDress ? "usergame/dress_buy" : "");
        WearIfCostume(call, title, item.key);
    }
    return datas;
}

/// A look of a classic character, which the story then makes part of its base dress.
Json PayForLook(Call& call) {
    const Title& title = call.RequestedTitle();
    const SaleItem& item = RequestedItem(call, title);
    Require(item.isLook, Status::NoSuchItem);
    Json datas = Json::object();
    BuyItem(call, title, item, call.ProgressIn(title), datas);
    return datas;
}

/// How the player's costumes name a piece: a classic title's by its look's key, as the story
/// sells it, the others' by the dress id.
std::string OwnedKey(const Title& title, const Dress& dress) {
    return title.classic ? dress.skin : std::to_string(dress.id);
}

bool OwnsPiece(const Title& title, const TitleDresses& dresses, const Dress& dress) {
    return title.classic ? dresses.owned.contains(dress.skin) : Owns(title, dresses, dress);
}

/// A closet entry: one dress, or a set of them (the way a classic title sells a set). Only the
/// pieces that the player does not own yet are charged, at the entry's sale; a dress ticket buys
/// one dress, never a set.
Json BuyFromCloset(Call& call) {
    const Title& title = call.RequestedTitle();
    const ClosetEntry* entry = title.FindClosetEntry(call.Number("buy_dress_room_tid"));
    Require(entry != nullptr, Status::NoSuchItem);
    std::vector<std::int64_t> ids = {entry->target};
    if (entry->isSet) {
        ids = title.FindDressSet(entry->target)->items;
    }
    TitleDresses& dresses = DressesIn(call, title);
    std::vector<const Dress*> wanted;
    int total = 0;
    for (const std::int64_t id : ids) {
        const Dress* dress = title.FindDress(id);
        if (dress && !OwnsPiece(title, dresses, *dress)) {
            wanted.push_back(dress);
            total += DressPrice(title, *dress);
        }
    }
    const bool ticket = call.OptionalText("use_ticket_yn") == "Y";
    Require(!(ticket && entry->isSet), Status::BadParameter);
    Json items = Json::array();
    if (wanted.empty()) {
        return {{"new_item_list", std::move(items)}};
    }
    if (ticket) {
        call.GetWallet().Spend(kDressTicket, 1);
    } else {
        call.GetWallet().Spend(kGem, total * (100 - entry->sale) / 100);
    }
    for (const Dress* dress : wanted) {
        dresses.owned.insert(OwnedKey(title, *dress));
        items.push_back({{"seq_title", title.id},
                         {"dress_tid", dress->id},
                         {"equip_character_idx", dress->character}});
    }
    return {{"new_item_list", std::move(items)},
            {"user_unique_factor_list", UniqueFactorRecords(call, title)}};
}

const Feature kDresses({
    {"usergame/pay_item", PayForItem},
    {"usergame/pay_base_dress", PayForLook},
    {"usergame/dress_buy", BuyFromCloset},
});

}  // namespace
}  // namespace quillmere::standin
