/*
 * Builds the JSON records that handlers share and holds the rules for buying, owning and wearing
 * items. What a player owns lives in two places: dresses and looks in the dress document, under
 * the key that `DressKey` gives, and all other items in the title's `Progress`. Purchases change
 * the `Progress` they are handed in place, so it must come from `Call::ProgressIn`; a copy from
 * `PeekProgress` would lose them.
 */
#include "standin/server/calls/common_records.h"

#include <fmt/format.h>

#include "standin/server/calls/dress_state.h"

namespace quillmere::standin {
namespace {

// Slots are numbered from 1, so the records run from "slot_1" to "slot_14".
constexpr int kDressSlots = 14;

/// The classic engine's "not set".
constexpr const char* kUnset = "-2";

std::string OrElse(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

// Gives a JSON null for a number outside the title's chapters. With all 10 of 10 chapters out, the
// next one, 11, is null; with none out, the latest one, 0, is.
Json ChapterAnnouncement(const Title& title, int number) {
    if (number < 1 || number > title.ChapterCount()) {
        return nullptr;
    }
    return {{"seq_chapter", number}, {"publish_start_date", title.ChapterAt(number).published}};
}

}  // namespace

std::string FactorList(const Progress& progress) {
    return fmt::format("{}", fmt::join(progress.factors, ","));
}

// The saved route may not exist in the current chapter: route 2 in a chapter with two routes, 0
// and 1, falls back to 0. The saved value itself is not changed.
int RouteInChapter(const Title& title, const Progress& progress) {
    const auto& routes = title.ChapterAt(progress.chapter).routes;
    return progress.route < std::ssize(routes) ? progress.route : 0;
}

Json StandingRecord(const Title& title, const Progress& progress, std::int64_t now) {
    Json chapters = Json::array();
    for (const auto& [number, record] : progress.chapters) {
        chapters.push_back({{"seq_chapter", number}, {"end_count", record.endCount}});
    }
    const int published = title.PublishedChapters(now);
    return {{"seq_title", title.id},
            {"possible_play", published},
            {"user_play_count", progress.playCount},
            {"favorite_yn", progress.favouriteSince},
            {"start_date", progress.lastPlayed},
            {"publish_day", title.publishDay},
            {"max_seq_chapter", progress.furthestChapter},
            {"allinone_yn", "N"},
            {"wait_chapter_info", ChapterAnnouncement(title, published + 1)},
            {"publish_chapter_info", ChapterAnnouncement(title, published)},
            {"user_chapter_info_list", std::move(chapters)}};
}

// Checks against the chapters published by now, not all those the title has, so an announced
// chapter is refused like an unknown one.
int RequestedChapter(Call& call, const Title& title) {
    const int number = call.Number("seq_chapter");
    // No title has side stories.
    Require(call.OptionalText("story_type").value_or("MAIN") == "MAIN" && number >= 1 &&
                number <= title.PublishedChapters(call.now),
            Status::NoSuchChapter);
    return number;
}

Json PositionRecord(Call& call, const Title& title, const Progress& progress) {
    return {{"hint_yn", YesNo(title.features.contains("hints"))},
            {"root_index", RouteInChapter(title, progress)},
            {"seq_chapter", progress.chapter},
            {"favorite_date", progress.favouriteSince},
            {"receive_video_reward_chapter", VideoRewardChapter(call, title)},
            {"collection_item_list", OwnedCollection(call, title)}};
}

Json CharacterRecordOf(Call& call, const Title& title, const Progress& progress,
                       const CastMember& member) {
    const auto found = progress.characters.find(member.id);
    // Uses an empty record for a character the player never changed, so building an answer adds
    // nothing to the progress.
    const CharacterRecord own =
        found == progress.characters.end() ? CharacterRecord{} : found->second;
    // Until a rename, the names come from the title and follow the player's language; after it,
    // the player's own are shown in every language. An empty name reads "-2" in a classic title
    // and stays empty in others.
    const auto name = [&](const std::string& chosen, const Wording& given) {
        return OrElse(own.renamed ? chosen : given.In(call.PlayerLanguage()),
                      title.classic ? kUnset : "");
    };
    Json record = {{"seq_character", member.id},
                   {"last_name", name(own.lastName, member.lastName)},
                   {"first_name", name(own.firstName, member.firstName)},
                   {"nick_name", name(own.nickname, member.nickname)}};
    if (title.classic) {
        // The character may have no default costume, hence the checks for null below.
        const Costume* usual = call.Story(title).DefaultCostume(member.id);
        record["base_dress"] = OrElse(own.baseDress, usual ? usual->parts : kUnset);
        const auto& worn = DressesIn(call, title).worn;
        const auto wearing = worn.find(member.id);
        // What is worn comes first, then the default costume's key, then "-2".
        record["current_dress"] =
            wearing != worn.end() ? wearing->second : (usual ? usual->key : kUnset);
        record["is_hero"] = member.hero;
    } else {
        record["seq_user"] = call.GetPlayer().id;
        record["seq_title"] = title.id;
        // Remains the title's own first name even after the player has renamed the character.
        record["localization_name"] = member.firstName.In(call.PlayerLanguage());
        // An empty slot shows the character's base dress.
        const TitleDresses& dresses = DressesIn(call, title);
        for (int slot = 1; slot <= kDressSlots; ++slot) {
            record[fmt::format("slot_{}", slot)] = WornIn(dresses, member.id, slot);
        }
    }
    return record;
}

Json CastRecords(Call& call, const Title& title, const Progress& progress) {
    Json list = Json::array();
    for (const CastMember& member : title.cast) {
        list.push_back(CharacterRecordOf(call, title, progress, member));
    }
    return list;
}

Json OwnedDressRecords(Call& call, const Title& title) {
    Json list = Json::array();
    // Classic titles keep their costumes by key, not as dresses with ids, so this list stays empty
    // for them.
    if (title.classic) {
        return list;
    }
    const TitleDresses& dresses = DressesIn(call, title);
    for (const Dress& dress : title.dresses) {
        if (Owns(title, dresses, dress)) {
            list.push_back({{"seq_title", title.id},
                            {"dress_tid", dress.id},
                            {"equip_character_idx", dress.character}});
        }
    }
    return list;
}

namespace {

/// How the "dress" document keeps the item: a piece of the action engine by its dress id, the
/// classic costumes and looks by their key.
std::string DressKey(const SaleItem& item) {
    // A `dress` of 0 means that the item is no such piece. An item with dress 305 is kept as
    // "305", whatever its own key is.
    return item.dress != 0 ? std::to_string(item.dress) : item.key;
}

}  // namespace

// Files the purchase where `OwnsItem` later looks for it, then fills `datas` with the item's
// record. The ticket parameter matters only for dresses and looks.
void BuyItem(Call& call, const Title& title, const SaleItem& item, Progress& progress, Json& datas,
             std::string_view filedAs) {
    if (item.isDress || item.isLook) {
        BuyDress(call, title, DressKey(item), item.gems, call.OptionalText("use_ticket_yn") == "Y",
                 filedAs);
    } else if (progress.items.insert(item.key).second) {
        call.GetWallet().Spend(kGem, item.gems, filedAs);
    }
    Json record = ItemRecord(title, item, call.PlayerLanguage());
    record["is_obtain"] = true;
    // Has to come before the next line, which moves the record away.
    datas["type"] = record.at("type");
    datas["list"] = Json::array({std::move(record)});
    // A costume's effects count from its purchase on.
    if (item.isDress) datas["user_unique_factor_list"] = UniqueFactorRecords(call, title);
}

// Must divide the items as `BuyItem` does, or a purchase would not be found again.
bool OwnsItem(Call& call, const Title& title, const Progress& progress, const SaleItem& item) {
    return item.isDress || item.isLook ? DressesIn(call, title).owned.contains(DressKey(item))
                                       : progress.items.contains(item.key);
}

// Joins both stores into one set, working on a copy so that the progress keeps only its own items.
std::set<std::string> OwnedItems(Call& call, const Title& title, const Progress& progress) {
    std::set<std::string> owned = progress.items;
    const std::set<std::string>& dresses = DressesIn(call, title).owned;
    owned.insert(dresses.begin(), dresses.end());
    // A piece bought in the closet also owns the story's item that sells it.
    for (const SaleItem& item : title.items) {
        // The dress document holds such a piece by its id, say "305", so the item's own key is
        // added beside it for callers that look items up by key.
        if (item.dress != 0 && dresses.contains(DressKey(item))) {
            owned.insert(item.key);
        }
    }
    return owned;
}

void WearStoryDress(Call& call, const Title& title, const Progress& progress, const SaleItem& item,
                    Json& datas) {
    const Dress* dress = title.FindDress(item.dress);
    // An item without a known dress, or whose character is not in the cast, changes neither the
    // slots nor `datas`.
    const CastMember* member = dress ? title.FindCastMember(dress->character) : nullptr;
    if (!member) {
        return;
    }
    // Ownership is not checked here; that is left to the caller. The slot is set before the
    // character's record is built below, so the answer shows the new piece.
    DressesIn(call, title).slots[dress->character][dress->slot] = dress->id;
    datas["user_item_info"] = Json::array({{{"seq_title", title.id},
                                            {"dress_tid", dress->id},
                                            {"equip_character_idx", dress->character}}});
    datas["user_character_equip_info"] =
        Json::array({CharacterRecordOf(call, title, progress, *member)});
}

// A key that names no costume of the story is ignored, and so is "-2". The character then keeps
// the entry it had, or the default costume if it had none.
void WearIfCostume(Call& call, const Title& title, const std::string& key) {
    if (const Costume* costume = call.Story(title).FindCostume(key); costume && key != kUnset) {
        DressesIn(call, title).worn[costume->character] = key;
    }
}

}  // namespace quillmere::standin
