// The costumes that a player buys: in a classic title for gems or a dress ticket, in the story or
// in the closet, and the looks that a classic story lets the player choose; in a title of the
// action engine, the closet's dresses. What is owned and worn is the "dress" document.

#include <cmath>

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/dress_state.h"

namespace quillmere::standin {

TitleDresses& DressesIn(Call& call, const Title& title) {
    return call.State<Dresses>("dress").titles[title.id];
}

bool BuyDress(Call& call, const Title& title, const std::string& key, int gems, bool ticket) {
    if (!DressesIn(call, title).owned.insert(key).second) {
        return false;
    }
    if (ticket) {
        call.GetWallet().Spend(kDressTicket, 1);
    } else {
        call.GetWallet().Spend(kGem, gems);
    }
    return true;
}

namespace {

const SaleItem& RequestedItem(Call& call, const Title& title) {
    const SaleItem* item = title.FindItem(call.Text("id"));
    Require(item != nullptr, Status::NoSuchItem);
    return *item;
}

/// A classic costume from the closet, or another story item, which is then put on.
Json PayForItem(Call& call) {
    const Title& title = call.RequestedTitle();
    const SaleItem& item = RequestedItem(call, title);
    Json datas = Json::object();
    if (call.OptionalText("action_type") != "VIEW") {
        BuyItem(call, title, item, call.ProgressIn(title), datas);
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

/// A closet entry of a title of the action engine; its tid is the dress's id.
Json BuyFromCloset(Call& call) {
    const Title& title = call.RequestedTitle();
    const std::int64_t tid = call.Number("buy_dress_room_tid");
    const auto dress = std::ranges::find(title.dresses, tid, &Dress::id);
    Require(dress != title.dresses.end() && dress->gems > 0, Status::NoSuchItem);
    const int price = dress->gems * (100 - dress->sale) / 100;
    const bool bought = BuyDress(call, title, std::to_string(dress->id), price,
                                 call.OptionalText("use_ticket_yn") == "Y");
    Json items = Json::array();
    if (bought) {
        items.push_back(
            {{"seq_title", title.id}, {"dress_tid", dress->id}, {"equip_character_idx", -1}});
    }
    return {{"new_item_list", std::move(items)}};
}

const Feature kDresses({
    {"usergame/pay_item", PayForItem},
    {"usergame/pay_base_dress", PayForLook},
    {"usergame/dress_buy", BuyFromCloset},
});

}  // namespace
}  // namespace quillmere::standin
