// The gift box: presents that the service sends each player, to be received before they expire.
// An expired gift can only be deleted.

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

constexpr int kAllGifts = -1;

/// One present that every player finds in the gift box on first looking.
struct GiftRule {
    std::string key;
    /// By "en" and "ko": the row's title, which the client cuts at 13 letters, and the line below.
    std::map<std::string, std::string> message;
    std::map<std::string, std::string> contents;
    std::string goods;  ///< a kind of goods of service.json
    int count = 0;
    /// How long it can be received.
    int hours = 0;
};

void from_json(const Json& json, GiftRule& rule) {
    rule.key = json.value("key", "");
    rule.message = json.value("message", std::map<std::string, std::string>{});
    rule.contents = json.value("contents", std::map<std::string, std::string>{});
    rule.goods = json.value("goods", std::string(kGem));
    rule.count = json.value("count", 0);
    rule.hours = json.value("hours", 0);
}

/// The "gifts" section of service.json.
struct GiftSettings {
    std::vector<GiftRule> welcome;
};

void from_json(const Json& json, GiftSettings& settings) {
    settings.welcome = json.value("welcome", std::vector<GiftRule>{});
}

struct Gift {
    int seq = 0;
    std::string key;
    std::int64_t endsAt = 0;
    bool received = false;
    bool deleted = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Gift, seq, key, endsAt, received, deleted)

/// The player's "gifts" document.
struct Gifts {
    bool welcomed = false;
    int lastSeq = 0;
    std::vector<Gift> list;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Gifts, welcomed, lastSeq, list)

/// None for a gift whose rule has left service.json since it was sent: it brings nothing.
std::optional<GiftRule> RuleOf(const Call& call, const std::string& key) {
    const auto settings = call.Settings<GiftSettings>("gifts");
    const auto found = std::ranges::find(settings.welcome, key, &GiftRule::key);
    if (found == settings.welcome.end()) return std::nullopt;
    return *found;
}

int GoodsId(const Call& call, std::string_view kind) {
    const auto& goods = call.service.catalogue.Rules().goods;
    const auto found = std::ranges::find(goods, kind, &GoodsRule::kind);
    return found == goods.end() ? 0 : found->id;
}

/// The player's gifts, with the welcome presents sent on the first look.
Gifts& GiftsOf(Call& call) {
    Gifts& gifts = call.State<Gifts>("gifts");
    if (!gifts.welcomed) {
        gifts.welcomed = true;
        for (const GiftRule& rule : call.Settings<GiftSettings>("gifts").welcome) {
            gifts.list.push_back({.seq = ++gifts.lastSeq,
                                  .key = rule.key,
                                  .endsAt = call.now + std::int64_t{rule.hours} * 3600});
        }
    }
    return gifts;
}

bool Receivable(const Call& call, const Gift& gift) {
    return !gift.received && !gift.deleted && call.now < gift.endsAt;
}

bool Expired(const Call& call, const Gift& gift) {
    return !gift.received && !gift.deleted && call.now >= gift.endsAt;
}

/// Every answer that may change the gift box tells the client how many gifts now wait, as the
/// wallet's answer does: that count lights the gift box's red dot.
Json WithGiftCount(Call& call, Json datas) {
    datas["user_info"] = {{"present", ReceivableGifts(call)}};
    return datas;
}

Json GiftRecord(const Call& call, const Gift& gift) {
    const auto rule = RuleOf(call, gift.key);
    const std::string language = call.PlayerLanguage() == Language::Korean ? "ko" : "en";
    const auto inLanguage = [&](const std::map<std::string, std::string>& texts) {
        const auto text = texts.find(language);
        return text == texts.end() ? std::string() : text->second;
    };
    std::string message;
    std::string contents;
    Json items = Json::array();
    if (rule) {
        message = inLanguage(rule->message);
        contents = inLanguage(rule->contents);
        const bool gems = rule->goods == kGem;
        items.push_back({{"reward_type", gems ? "GOOD" : "GOODS"},
                         {"item_category", gems ? "GOOD" : "GOODS"},
                         {"item_id", std::to_string(GoodsId(call, rule->goods))},
                         {"item_qny", rule->count},
                         {"item_info_id", 0}});
    }
    return {{"seq_user_gift", gift.seq},
            {"gift_type", "GOOD"},
            {"message", message},
            {"contents", contents},
            {"end_date", gift.endsAt},
            {"gift_item_key", "0"},
            {"localization_platform_message", nullptr},
            {"content_main_type", 0},
            {"gift_item", items}};
}

Json ListGifts(Call& call) {
    Json receivable = Json::array();
    Json passed = Json::array();
    for (const Gift& gift : GiftsOf(call).list) {
        if (Receivable(call, gift)) receivable.push_back(GiftRecord(call, gift));
        if (Expired(call, gift)) passed.push_back(GiftRecord(call, gift));
    }
    return WithGiftCount(call, {{"list_receivable", receivable}, {"list_passed", passed}});
}

void Receive(Call& call, Gift& gift) {
    if (const auto rule = RuleOf(call, gift.key)) call.GetWallet().Add(rule->goods, rule->count);
    gift.received = true;
}

/// What else a received gift brought: these gifts bring goods alone.
Json ReceivedRecord(Call& call) {
    return WithGiftCount(call, {{"receive_title_hint_info", Json::array()},
                                {"collection_list", Json::array()},
                                {"new_item_list", Json::array()},
                                {"receive_title_allinone_info", Json::array()}});
}

Json ReceiveGifts(Call& call) {
    Gifts& gifts = GiftsOf(call);
    const std::string type = call.Text("type");
    Require(type == "SINGLE" || type == "ALL", Status::BadParameter);
    if (type == "ALL") {
        int received = 0;
        for (Gift& gift : gifts.list) {
            if (Receivable(call, gift)) {
                Receive(call, gift);
                ++received;
            }
        }
        Require(received > 0, Status::NoSuchItem);
        return ReceivedRecord(call);
    }
    const int seq = call.Number("seq_user_gift");
    const auto gift = std::ranges::find(gifts.list, seq, &Gift::seq);
    Require(gift != gifts.list.end() && !gift->deleted, Status::NoSuchItem);
    Require(!gift->received, Status::AlreadyRewarded);
    Require(call.now < gift->endsAt, Status::ConditionNotMet);
    Receive(call, *gift);
    return ReceivedRecord(call);
}

/// Without "seq_user_gift" every expired gift goes.
Json DeleteGifts(Call& call) {
    Gifts& gifts = GiftsOf(call);
    const int seq = call.Has("seq_user_gift") ? call.Number("seq_user_gift") : kAllGifts;
    int deleted = 0;
    for (Gift& gift : gifts.list) {
        if ((seq == kAllGifts || gift.seq == seq) && Expired(call, gift)) {
            gift.deleted = true;
            ++deleted;
        }
    }
    Require(deleted > 0, Status::NoSuchItem);
    return WithGiftCount(call, Json::object());
}

const Feature kGifts({
    {"usergame/giftlist", ListGifts},
    {"usergame/gift_receive", ReceiveGifts},
    {"usergame/gift_delete", DeleteGifts},
});

}  // namespace

int ReceivableGifts(Call& call) {
    const auto& list = GiftsOf(call).list;
    return static_cast<int>(
        std::ranges::count_if(list, [&](const Gift& gift) { return Receivable(call, gift); }));
}

}  // namespace quillmere::standin
