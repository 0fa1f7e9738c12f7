/*
 * Turns the catalogue into the JSON data files that the client downloads, in one language for each
 * DataFiles object. Free functions build the records from the content; the constructor calls them,
 * writes the files through Publish and keeps the name, URL and CRC that it returns. The files for
 * the whole service are kept together, while those of a title are kept by its id. Many records
 * carry the id of a text in place of the text: AddText collects these in mTexts while records are
 * built, and one file then carries them in both languages.
 */
#include "standin/server/content/data_files.h"

#include <fmt/format.h>

#include "standin/server/content/collection.h"
#include "standin/server/content/invitations.h"
#include "standin/server/content/side_stories.h"
#include "standin/server/content/speech_lines.h"
#include "standin/server/crypto.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

/// The flags of a title's record, by the feature that turns each on.
constexpr std::pair<const char*, const char*> kFeatureFlags[] = {
    {"characters", "chracter_display_yn"}, {"progress", "factor_status_yn"},
    {"hints", "factor_hint_yn"},           {"logo", "title_image_display_yn"},
    {"closet", "closet_active_yn"},        {"collection", "collection_bar_yn"},
    {"reset", "chapter_reset_yn"},         {"side_stories", "date_active_yn"},
    {"side_stories", "spinoff_active_yn"}, {"invitation", "chracter_call_yn"},
};

// Maps each element of a list, either C++ or JSON, to a record. An empty range gives an empty
// array, where a plain Json would have gone out as null.
template <typename Range, typename MakeRecord>
Json Records(const Range& range, MakeRecord makeRecord) {
    Json list = Json::array();
    for (const auto& element : range) {
        list.push_back(makeRecord(element));
    }
    return list;
}

// "charge_count" follows from the recharge time. Goods with 3600 seconds and a "recharge_to" of 2
// get 1, 2 and 3600 in the three charge fields; goods without a time get a count of 0.
Json GoodsRecord(const GoodsRule& goods) {
    return {{"tid", goods.id},
            {"json_property", goods.kind},
            {"seq_title", 0},
            {"max_count", goods.max},
            {"charge_count", goods.rechargeSeconds > 0 ? 1 : 0},
            {"charge_max_count", goods.rechargeTo},
            {"charge_time", goods.rechargeSeconds}};
}

/// The social events of the "sns" section of service.json, as the client reads them. Their texts
/// are ids of the service's texts.
Json SnsEventRecords(const Json& section) {
    Json list = Json::array();
    for (const Json& event : section.value("events", Json::array())) {
        const std::string name = event.value("name", "");
        // One "link" serves both platforms, and one "name" fills both the description and the
        // event's name. Absent members take defaults, so an incomplete event is still listed.
        list.push_back({{"tid", event.value("tid", 0)},
                        {"sns_event_contents", event.value("contents", 2)},
                        {"seq_title", event.value("title", 0)},
                        {"sns_type", event.value("network", 0)},
                        {"event_type", event.value("action", 0)},
                        {"contents_tid", 0},
                        {"reward_id", 0},
                        {"display_order", event.value("order", 0)},
                        {"view_yn", "Y"},
                        {"aos_link", event.value("link", "")},
                        {"ios_link", event.value("link", "")},
                        {"platform_discription", name},
                        {"illust_resource", event.value("illust", "")},
                        {"hashtag_group", Json::array()},
                        {"image", ""},
                        {"platform_tip", event.value("tip", "")},
                        {"platform_event_name", name},
                        {"platform_reward_discription", event.value("reward", "")}});
    }
    return list;
}

/// The missions of the "missions" section of service.json, and their boards, as the client reads
/// them. Their texts are ids of the service's texts; their periods are Korean dates.
Json MissionRecords(const Json& section) {
    Json list = Json::array();
    for (const Json& mission : section.value("missions", Json::array())) {
        // The "vip" fields repeat the ordinary ones, so both kinds of player see the same icon,
        // text and reward. A mission that gives neither "type" nor "value" goes out as type 2 with
        // a value of 1.
        list.push_back({{"tid", mission.value("tid", 0)},
                        {"mission_group_id", mission.value("group", 0)},
                        {"mission_type", mission.value("type", 2)},
                        {"quest_type", mission.value("quest", 0)},
                        {"quest_value", mission.value("value", 1)},
                        {"clear_mission", mission.value("clear_mission", 0)},
                        {"click_event_type", mission.value("click", 0)},
                        {"click_event_pram", mission.value("click_pram", "")},
                        {"reset_type", 0},
                        {"cooltime", 0},
                        {"thumnail", mission.value("icon", "")},
                        {"vip_thumnail", mission.value("icon", "")},
                        {"reward_id", mission.value("reward", 0)},
                        {"vip_reward_id", mission.value("reward", 0)},
                        {"localization_name", mission.value("name", "")},
                        {"localization_description", mission.value("desc", "")},
                        {"vip_localization_description", mission.value("desc", "")},
                        {"start_date", KoreanDateText(mission.value("from", std::int64_t{0}))},
                        {"end_date", KoreanDateText(mission.value("until", std::int64_t{0}))},
                        {"item_bg_image", ""},
                        {"reward_main", mission.value("main", false) ? 1 : 0}});
    }
    return list;
}

Json MissionBoardRecords(const Json& section) {
    Json list = Json::array();
    for (const Json& board : section.value("boards", Json::array())) {
        // A board has no id of its own: its group serves as "tid" too, so two boards of one group
        // would share it. MissionRecords writes the same number as "mission_group_id", which ties
        // the missions to their board.
        list.push_back({{"tid", board.value("group", 0)},
                        {"mission_type", 2},
                        {"mission_group_id", board.value("group", 0)},
                        {"bg_image", ""},
                        {"platform_comment", board.value("comment", "")},
                        {"active", 1},
                        {"ui_type", board.value("ui_type", "")},
                        {"display_order", board.value("order", 0)},
                        {"display_days_start", ""},
                        {"display_days_end", board.value("term", "")},
                        {"btn1_function", ""},
                        {"btn2_function", ""},
                        {"btn3_function", ""}});
    }
    return list;
}

Json ImageRecords(const PackedContent& content) {
    Json list = Json::array();
    for (const auto& [path, file] : content.Files()) {
        // The ending is compared exactly, so a name in ".PNG" or ".jpeg" is passed over. The CRC
        // comes from the content's own file table, and no picture is opened here.
        if (path.ends_with(".png") || path.ends_with(".jpg")) {
            list.push_back({{"url", path}, {"crc32", file.crc}});
        }
    }
    return list;
}

// Carries both languages at once, so the file of texts needs no language in its name. The pair's
// first type is const to match a map's element exactly; without it each call would copy the pair.
Json TextRecord(const std::pair<const std::string, Wording>& text) {
    return {
        {"localization_id", text.first}, {"kr", text.second.korean}, {"eng", text.second.english}};
}

// This overload hides the one with a plain index from ordinary lookup inside this namespace. Calls
// with an index still reach that one, because the Title argument brings its namespace into the
// search.
int UniqueFactorId(const Title& title, const FactorRule& factor) {
    return UniqueFactorId(title, factor.index);
}

Json DressRecord(const Title& title, const Dress& dress, Language language) {
    Json effects = Json::array();
    for (const DressEffect& effect : dress.effects) {
        // The size is read before the push, so "tid" counts from 1 within the costume and is not
        // unique across costumes. The effect names its factor by the unique id, as the factor's
        // own record does.
        effects.push_back({{"tid", effects.size() + 1},
                           {"seq_factor", UniqueFactorId(title, effect.factor)},
                           {"effect_type", effect.type},
                           {"effect_value", effect.value}});
    }
    const std::string name = dress.name.In(language);
    // A costume with no name in this language shows its skin's name instead of a blank. The price
    // comes from DressPrice and not straight from the costume, since a classic title may set it
    // elsewhere.
    Json record = {{"tid", dress.id},
                   {"seq_character", dress.character},
                   {"dress", name.empty() ? dress.skin : name},
                   {"slot_index", dress.slot},
                   {"skin", dress.skin},
                   {"price", DressPrice(title, dress)}};
    // A costume that moves no factor goes without the key, so the closet shows no factor row for
    // it.
    if (!effects.empty()) record["effect_group"] = std::move(effects);
    return record;
}

Json DressSetRecord(const DressSet& set, Language language) {
    return {{"set_group", set.id}, {"set", set.name.In(language)}, {"dress_data", set.items}};
}

// Besides building the record, this may register a text, so it has to run before the file of texts
// is written. Entry 7 of title 12 adds "title_12_closet_7_found_in", and "farminginfo" carries
// that id, while "tip" carries its words directly.
Json ClosetEntryRecord(const Title& title, const ClosetEntry& entry, Language language,
                       const AddTextFn& addText) {
    // An id that matches no category is no error: the record simply goes out without the
    // "category" key.
    const auto category =
        std::ranges::find(title.closet.categories, entry.category, &ClosetCategory::id);
    // Where a costume is found is a server text, named by its id like the other texts.
    const std::string foundIn =
        entry.foundIn.In(language).empty()
            ? ""
            : addText(fmt::format("title_{}_closet_{}_found_in", title.id, entry.id),
                      entry.foundIn);
    // "table_type" tells how to read "id": with 2 the target is a set, with 1 a single costume.
    // "acquisition_type" depends on the place's text in this language, so an entry whose text is
    // empty here counts as sold.
    Json record = {{"tid", entry.id},
                   {"show_type", 1},
                   {"title_id", title.id},
                   {"char_filter_id", entry.character},
                   {"dress_order", entry.order},
                   {"table_type", entry.isSet ? 2 : 1},
                   {"id", entry.target},
                   {"thumbnail_resource", entry.thumbnail},
                   // 1: found in the story, and told where; 2: sold in the closet.
                   {"acquisition_type", foundIn.empty() ? 2 : 1},
                   {"tag", entry.tag},
                   {"sale", entry.sale},
                   {"time_show_type", 1},
                   {"farminginfo", foundIn},
                   {"tip", entry.tip.In(language)},
                   {"promotion", "-1"},
                   {"purchase_condition", Json::array()}};
    // A closet that content does not arrange has no tabs.
    if (category != title.closet.categories.end()) {
        record["category"] = {{"tid", category->id},
                              {"category_order", category->order},
                              {"button_on", category->buttonOn},
                              {"button_off", category->buttonOff}};
    }
    return record;
}

// The record joins the two numberings: for factor 3 of title 12, "seq_factor" is 12003 and
// "link_tool_factor_id" is 3. Only a factor that belongs to a character, with an id above 0, is
// marked as a main one.
Json UniqueFactorRecord(const Title& title, const FactorRule& factor, Language language) {
    return {{"seq_factor", UniqueFactorId(title, factor)},
            {"seq_title", title.id},
            {"seq_character", factor.character},
            {"init_value", 0},
            {"max_value", factor.max},
            {"main_unique_factor", factor.character > 0 ? 1 : 0},
            {"link_tool_factor_id", factor.index},
            {"name", factor.name.In(language)},
            {"icon_image", factor.icon},
            {"factor_image", factor.portrait}};
}

Json GaugeRecord(const Title& title, const FactorRule& factor, Language language) {
    const int id = UniqueFactorId(title, factor);
    // Each factor has one gauge, which shares the factor's unique id and so needs no table between
    // them. "value_list" and "plate_list" are read from the same milestones in the same order; the
    // client can pair them only by position, so neither may be filtered or sorted alone.
    return {{"tid", id},
            {"seq_title", title.id},
            {"type", 1},
            {"category", factor.index},
            {"value_max", factor.max},
            {"thumnail", factor.portrait},
            {"progress", factor.name.In(language)},
            {"plate_base", ""},
            {"value_list", Records(factor.milestones, [](const auto& m) { return m.value; })},
            {"plate_list", Records(factor.milestones, [](const auto& m) { return m.plate; })},
            {"factor_group", Json::array({{{"tid", id}, {"factor_group", id}, {"id", id}}})}};
}

/// A text of a shop or its items, in either language or the same in both.
std::string ShopText(const Json& shop, const char* key, Language language) {
    if (!shop.contains(key)) return "";
    return shop.at(key).get<Wording>().In(language);
}

/// "ingame_shop_list" and "ingame_item_list", from the title's "story_shops".
std::pair<Json, Json> StoryShopRecords(const Title& title, Language language) {
    Json shops = Json::array();
    Json items = Json::array();
    // The pieces of all the shops go into one flat list, and no piece says which shop it belongs
    // to. A running game learns that from GetShopInfo, whose stock names the pieces by the same
    // "tid".
    for (const Json& shop : title.storyShops) {
        shops.push_back({{"tid", shop.value("tid", std::int64_t{0})},
                         {"seq_title", title.id},
                         {"shop_type", 0},
                         {"tip", ShopText(shop, "tip", language)},
                         {"shop_bg_prefab", shop.value("template", "")}});
        for (const Json& item : shop.value("items", Json::array())) {
            // The price shown here is the "gems" member that BuyItem charges, with the same
            // default of 0, so the two must be changed together.
            Json record = {{"tid", item.value("tid", std::int64_t{0})},
                           {"seq_title", title.id},
                           {"name", ShopText(item, "name", language)},
                           {"icon", item.value("icon", "")},
                           {"cost", item.value("gems", 0)},
                           {"description", ShopText(item, "description", language)},
                           {"factor_id_list", ""},
                           {"factor_value_list", ""}};
            // The client's lists are strings: factor 2 with a value of 5 gives "2" and "5". This
            // is the title's plain index, the one that ApplyFactor looks for, and not the unique
            // id used in the closet.
            if (item.contains("factor")) {
                record["factor_id_list"] = std::to_string(item.value("factor", 0));
                record["factor_value_list"] = std::to_string(item.value("value", 0));
            }
            // An item without a tip has no tip box.
            if (item.contains("tip")) record["tip"] = ShopText(item, "tip", language);
            items.push_back(std::move(record));
        }
    }
    return {std::move(shops), std::move(items)};
}

Json ChapterFile(const Title& title, const Json& bundles, Language language) {
    Json chapters = Json::array();
    Json routes = Json::array();
    // Chapters count from 1. Each one is listed, even one whose date has not come yet; PlayInfo
    // tells the client separately how many can be played.
    for (int number = 1; number <= title.ChapterCount(); ++number) {
        const Chapter& chapter = title.ChapterAt(number);
        // Only the last chapter is marked as the end. A chapter that needs a ticket has its
        // publishing date as "paying_start_date" as well, and one that does not has 0 there.
        chapters.push_back({{"seq_chapter", number},
                            {"active_flag", "Y"},
                            {"publish_start_date", chapter.published},
                            {"end_chapter", YesNo(number == title.ChapterCount())},
                            {"paying_start_date", chapter.needsTicket ? chapter.published : 0}});
        // Routes are numbered by position, starting again at 0 in each chapter, so putting a route
        // in the middle of the list renumbers those after it.
        int index = 0;
        for (const Route& route : chapter.routes) {
            routes.push_back({{"seq_title", title.id},
                              {"seq_chapter", number},
                              {"seq_root", index++},
                              {"title", route.title.In(language)},
                              {"summary", route.summary.In(language)}});
        }
    }
    const auto itemRecord = [&title, language](const SaleItem& item) {
        return ItemRecord(title, item, language);
    };
    auto [shops, items] = StoryShopRecords(title, language);
    // "ending_list" stays empty because endings depend on the player; SideStoriesAndEndings
    // answers them with names, hints and dates. The bundles are the same list that PublishTitle
    // writes to the "chapter_resource" file.
    return {{"title_item_list", Records(title.items, itemRecord)},
            {"closet_resource_list", bundles},
            {"chapter_info_list", std::move(chapters)},
            {"chapter_root_list", std::move(routes)},
            {"ending_list", Json::array()},
            {"ingame_shop_list", shops},
            {"ingame_item_list", items}};
}

/// The shop's catalogue, from the "shop" section of service.json, whose products list what
/// each gives under "items" (goods by their id, counts as "item_qny").
Json ShopCatalogue(const Catalogue& catalogue, Language language) {
    const Json& shop = catalogue.Section("shop");
    Json products = Json::array();
    Json items = Json::array();
    // Each product is a copy, since it is changed below while the section has to stay as it was:
    // TitleRecord reads the same products later.
    for (Json product : shop.value("products", Json::array())) {
        const auto id = product.value("seq_product", std::int64_t{0});
        // A package's pictures are downloaded; a pack's icon is one of the game's own.
        if (product.value("tab_id", "") != "GEM") {
            for (const char* picture : {"banner_img", "detail_img"}) {
                const std::string name = product.value(picture, "");
                if (!name.empty()) {
                    // The name in service.json is replaced by a path: "spring" is looked up as
                    // "shop/spring" in this language. An empty name is left alone.
                    product[picture] = catalogue.Content().Picture("shop/" + name, language);
                }
            }
        }
        // What a product gives moves to a list of its own, where "seq_product" leads back to the
        // product. A package of three kinds of goods makes three entries.
        for (const Json& item : product.value("items", Json::array())) {
            const int goods = item.value("goods", 0);
            // Only the goods with id 1 have the category "GOOD"; others are "GOODS". The id goes
            // out as text: goods 2 with an "item_qny" of 5 become "GOODS", "2" and 5.
            items.push_back({{"seq_product", id},
                             {"reward_type", item.value("reward_type", "NORMAL")},
                             {"item_category", goods == 1 ? "GOOD" : "GOODS"},
                             {"item_id", std::to_string(goods)},
                             {"item_qny", item.value("item_qny", 0)},
                             {"seq_title", 0},
                             {"item_info_id", item.value("item_info_id", 0)}});
        }
        // Has to come after the loop that reads the items. Members not touched here reach the
        // client just as service.json has them.
        product.erase("items");
        products.push_back(std::move(product));
    }
    return {{"product_list", std::move(products)},
            {"product_item_list", std::move(items)},
            {"product_package_tab_list", Json::array()}};
}

Json GemHistoryKinds(const Json& shop) {
    return Records(shop.value("history", Json::array()), [](const Json& kind) {
        return Json{{"action_id", kind.value("action_id", 0)},
                    {"platform_action_name", kind.value("name", "")},
                    {"action", 0}};
    });
}

/// The curation game's characters, from the "curation" section, in one language. The client asks
/// for "curation_kr" and "curation_en".
Json CurationFile(const Json& section, Language language) {
    // These two differ in what they give when a language is missing: an empty list here, an empty
    // string below. Neither falls back on the other language.
    const auto texts = [language](const Json& both) {
        return both.value(language == Language::Korean ? "ko" : "en", Json::array());
    };
    const auto text = [language](const Json& both) {
        return both.value(language == Language::Korean ? "ko" : "en", "");
    };
    int tid = 0;
    // Both numbers come from one counter. Braced lists are evaluated from left to right, so
    // "character_number" reads the value that "tid" has just raised; placed before "tid" it would
    // be one too low. Characters are numbered by position, so a new one belongs at the end if the
    // others are to keep theirs.
    return {{"resource", Records(section.value("characters", Json::array()), [&](const Json& c) {
                 return Json{{"tid", ++tid},
                             {"seq_title", c.value("seq_title", 0)},
                             {"title_name", ""},
                             {"character_spine_resource", c.value("spine", "")},
                             {"character_number", tid},
                             {"character_name", text(c.value("name", Json::object()))},
                             {"character_tag", text(c.value("tag", Json::object()))},
                             {"character_summary", text(c.value("summary", Json::object()))},
                             {"funnel_id", ""},
                             {"hash_tag", texts(c.value("hash_tag", Json::object()))},
                             {"battle_ment", texts(c.value("battle_ment", Json::object()))},
                             {"victory_ment", texts(c.value("victory_ment", Json::object()))}};
             })}};
}

// Replaces the first token only: "Read {title} now" with the name "Rose" gives "Read Rose now". A
// text without the token comes back unchanged.
std::string WithTitleName(std::string text, const std::string& name) {
    constexpr std::string_view kToken = "{title}";
    const auto at = text.find(kToken);
    return at == text.npos ? text : text.replace(at, kToken.size(), name);
}

}  // namespace

int DressPrice(const Title& title, const Dress& dress) {
    // A classic title sells a look as an item of its own, and that item's price holds.
    const SaleItem* item = title.classic ? title.FindItem(dress.skin) : nullptr;
    // If a classic title has an item of 20 gems whose key is the costume's skin, the price is 20
    // whatever the costume says. Without such an item, or in any other title, the costume's own
    // price holds.
    return item ? item->gems : dress.gems;
}

Json ItemRecord(const Title& title, const SaleItem& item, Language language) {
    // An item that is a dress or a look is of type "DRESS"; whatever is neither counts as a
    // "CHOICE".
    Json record = {{"id", item.key},
                   {"name", item.name.In(language)},
                   {"type", item.isDress || item.isLook ? "DRESS" : "CHOICE"},
                   {"price_type", "GEM"},
                   {"price", item.gems}};
    // An item that puts on a piece rewards a costume: the closet's entry of that piece.
    if (item.dress != 0) {
        // Sets are skipped because their targets are ids of sets, and one could equal a costume's
        // id by chance.
        const auto entry = std::ranges::find_if(title.closet.entries, [&](const ClosetEntry& e) {
            return !e.isSet && e.target == item.dress;
        });
        // The reward is the closet entry's id and not the piece's: if piece 31 is listed as entry
        // 7, the value is 7. If the closet does not list the piece, its own id, 31, is sent.
        record["RewardType"] = 1;
        record["RewardValue"] = entry == title.closet.entries.end() ? item.dress : entry->id;
    }
    return record;
}

DataFiles::DataFiles(const Catalogue& catalogue, Language language, std::filesystem::path root)
    : mCatalogue(catalogue),
      mLanguage(language),
      mRoot(std::move(root)),
      mLobby(catalogue, language),
      mTexts(catalogue.Rules().texts) {
    // Inserting never overwrites, so where both have a text of the same id, that of service.json
    // wins over the lobby's.
    mTexts.insert(mLobby.texts.begin(), mLobby.texts.end());
    // Has to run before the loop: it fills mTagIds, without which TitleRecord would find no tag
    // and leave each title's list empty.
    const Json tags = TagRecords();
    Json titles = Json::array();
    for (const Title& title : catalogue.Titles()) {
        titles.push_back(TitleRecord(title));
        // Kept by id for the calls that enter a title, such as PlayInfo, which send these records
        // on.
        mTitleFiles[title.id] = PublishTitle(title);
    }
    // Stands after the loop because the titles are still adding texts there; written earlier, the
    // file of texts would lack names such as "title_12_name". The tags and the titles' records are
    // likewise complete only now.
    mStartUpFiles = Json::array({
        PublishInLanguage("title_data", {{"resource", std::move(titles)}}),
        PublishInLanguage("banner_data", {{"data", mLobby.banners}}),
        Publish("tag_list.json", {{"data", tags}}),
        Publish("total_image.json", {{"image_list", ImageRecords(catalogue.Content())}}),
        Publish("localization_platform.json", Records(mTexts, TextRecord)),
        Publish("item_goods_management.json", Records(catalogue.Rules().goods, GoodsRecord)),
        Publish("shop_product.json", ShopCatalogue(catalogue, language)),
        Publish("logdef_info.json", GemHistoryKinds(catalogue.Section("shop"))),
        Publish("total_item_info.json",
                catalogue.Section("shop").value("item_infos", Json::array())),
        Publish("sns_event_info.json", SnsEventRecords(catalogue.Section("sns"))),
        Publish("mission_event.json", MissionRecords(catalogue.Section("missions"))),
        Publish("mission_event_management.json",
                MissionBoardRecords(catalogue.Section("missions"))),
        Publish(language == Language::Korean ? "curation_kr.json" : "curation_en.json",
                CurationFile(catalogue.Section("curation"), language)),
    });
}

Json DataFiles::Publish(const std::string& fileName, const Json& content) const {
    // The URL is also the path below the root, so the file lies where the client will ask for it.
    const std::string url = std::string(kFolder) + fileName;
    // Throws if a string is not valid UTF-8, and does so before the old file is touched.
    const std::string text = content.dump();
    // A file that already holds this text is left as it is, so a restart with the same content
    // writes nothing. A missing file compares as different and is written.
    if (ReadWholeFile(mRoot / url) != text) {
        ReplaceFile(mRoot / url, text);
    }
    // The CRC is taken from the very text that was compared or written, so it fits the file on
    // disk in either case.
    return {{"filename", fileName}, {"url", url}, {"crc32", CrcText(text)}};
}

Json DataFiles::PublishInLanguage(const std::string& stem, const Json& content) const {
    return Publish(stem + SuffixOf(mLanguage) + ".json", content);
}

DataFiles::TitleFiles DataFiles::PublishTitle(const Title& title) {
    // The title's id is part of the name, as in "DRESS_ITEM_12" before the language's suffix, so
    // titles do not overwrite each other's files.
    const auto publish = [&](std::string_view kind, const Json& content) {
        return PublishInLanguage(fmt::format("{}_{}", kind, title.id), content);
    };
    // Lets one loop serve two files: the unique factors and the gauges differ only in the function
    // that makes a record, so both list the factors in the same order.
    const auto perFactor = [&](auto makeRecord) {
        return Records(title.factors, [&](const FactorRule& factor) {
            return makeRecord(title, factor, mLanguage);
        });
    };
    // Gives the free functions a way to add a text without knowing DataFiles. It captures this
    // object, so it must not be kept beyond the call.
    const auto addText = [this](std::string id, const Wording& wording) {
        return AddText(std::move(id), wording);
    };
    // Made once and used twice, in the chapter file and in the bundle list, so the two cannot
    // disagree.
    const Json bundles = Records(mCatalogue.Bundles(title, mLanguage), [this](const auto& url) {
        return mCatalogue.Content().BundleRecord(url);
    });
    // A title without costumes, sets or factors still gets those files, holding empty lists, so
    // the set of files is the same for each title.
    return {.chapters = publish("title_chapter_info", ChapterFile(title, bundles, mLanguage)),
            .bundleList = publish("chapter_resource", {{"chapter_resource_list", bundles}}),
            .homeData = Json::array({
                publish("DRESS_ITEM", Records(title.dresses,
                                              [&](const Dress& dress) {
                                                  return DressRecord(title, dress, mLanguage);
                                              })),
                publish("DRESS_SET", Records(title.closet.sets,
                                             [&](const DressSet& set) {
                                                 return DressSetRecord(set, mLanguage);
                                             })),
                publish("DRESS_ROOM", Records(title.closet.entries,
                                              [&](const ClosetEntry& entry) {
                                                  return ClosetEntryRecord(title, entry, mLanguage,
                                                                           addText);
                                              })),
                publish("TITLE_CHARACTER_UNIQUE_FACTOR", perFactor(UniqueFactorRecord)),
                publish("TITLE_CHARACTER_PROGRESS", perFactor(GaugeRecord)),
                publish("CHARACTER_SPEECH", SpeechRecords(title, mLanguage)),
                publish("CHARACTER_INVATE", InvitationRecords(title, mLanguage)),
                publish("SCENARIO_SUB", SideStoryRecords(title, mLanguage, addText)),
                publish("COLLECTION_DATA", CollectionRecords(title, mLanguage)),
            })};
}

Json DataFiles::TitleRecord(const Title& title) {
    // Registers the text and returns its id: the role "name" of title 12 gives "title_12_name".
    // Using a role twice is harmless only with the same wording, as with "tagline" below, since
    // the later one replaces the earlier.
    const auto text = [&](std::string_view role, const Wording& wording) {
        return AddText(fmt::format("title_{}_{}", title.id, role), wording);
    };
    // The kinds stand in order of preference: {"square", "poster"} falls back on the poster when
    // there is no square picture, and the result is empty when there is neither.
    const auto picture = [&](std::initializer_list<std::string_view> kinds) {
        return mCatalogue.Picture(title, kinds, mLanguage);
    };

    Json tags = Json::array();
    for (const std::string& tag : title.tags) {
        // A tag that lobby.json does not list has no id and is dropped without a warning. The
        // others keep the title's order.
        if (const auto found = mTagIds.find(tag); found != mTagIds.end()) {
            tags.push_back(found->second);
        }
    }
    Json trivia = Json::array();
    for (const Wording& line : title.trivia) {
        // The size is read before the push, so the lines become "trivia_1", "trivia_2" and so on.
        trivia.push_back(text(fmt::format("trivia_{}", trivia.size() + 1), line));
    }
    Json prologue = Json::array();
    // The page number comes from the pages collected so far, so the loop must add each page before
    // asking for the next, or it would find the same one for ever.
    const auto nextPage = [&] {
        return picture({fmt::format("prologue_{}", prologue.size() + 1)});
    };
    // Ends at the first missing number: with pages 1, 2 and 4, only the first two are shown.
    for (std::string page = nextPage(); !page.empty(); page = nextPage()) {
        prologue.push_back({{"url", page}});
    }
    // Fills the title's name into the service's share text, each language by itself. The result is
    // stored under the title's own id, so the shared text keeps its token for the next title. If
    // there is no "share" text, the lookup creates an empty one and the result is empty too.
    const Wording share = {WithTitleName(mTexts["share"].english, title.name.english),
                           WithTitleName(mTexts["share"].korean, title.name.korean)};

    // Most texts here are ids that the call beside them registers. "how_to_play" is a fixed id
    // shared by the titles, so its words must come from the texts already loaded. The main and the
    // sub tags are the same list.
    Json record = {{"seq_title", title.id},
                   {"title_old_type", title.classic ? "OLD" : "NEW"},
                   {"active_flag", "Y"},
                   {"release_date", std::to_string(title.released)},
                   {"publish_day", title.publishDay},
                   {"total_turn", title.ChapterCount()},
                   {"label_type", title.best ? "BEST" : "NONE"},
                   {"view_rating", title.mature ? "15" : "ALL"},
                   {"romance_yn", YesNo(title.HasTag("romance"))},
                   {"ending_active_yn", YesNo(!title.endings.empty())},
                   {"title_text_display_yn", YesNo(!title.features.contains("logo"))},
                   {"localization_name", text("name", title.name)},
                   {"localization_summary", text("summary", title.summary)},
                   {"localization_short_summary", text("tagline", title.tagline)},
                   {"localization_new_summary", text("tagline", title.tagline)},
                   {"localization_ranking_summary", text("hook", title.hook)},
                   {"localization_progress_tip", text("progress_tip", title.progressTip)},
                   {"localization_share", text("share", share)},
                   {"localization_how_to_play", "how_to_play"},
                   {"thumb", picture({"poster"})},
                   {"ranking_image_url", picture({"poster"})},
                   {"square_image_url", picture({"square", "poster"})},
                   {"new_image_url", picture({"square", "poster"})},
                   {"introduce_image_url", picture({"banner", "poster"})},
                   {"loading_wait_room_url", picture({"loading", "prologue_1"})},
                   {"MAIN_TAG", tags},
                   {"SUB_TAG_LIST", tags},
                   {"START_IMAGE_LIST", std::move(prologue)},
                   {"LOCALIZATION_TMI_LIST", std::move(trivia)}};
    // Each flag is written, as on or off, so none is missing from the record. "side_stories"
    // stands in the table twice and so sets two flags; "logo" sets its flag here and has turned
    // the title's text off above.
    for (const auto& [feature, flag] : kFeatureFlags) {
        record[flag] = YesNo(title.features.contains(feature));
    }
    // A title that the shop has packages for offers them when the player enters it.
    const Json& products = mCatalogue.Section("shop").value("products", Json::array());
    // Asks for the tab "PACKAGE" by name, which is stricter than ShopCatalogue, where a product
    // outside the "GEM" tab has its pictures looked up.
    const bool hasPackages = std::ranges::any_of(products, [&](const Json& product) {
        return product.value("seq_title", 0) == title.id &&
               product.value("tab_id", "") == "PACKAGE";
    });
    // Keyed by chapter so that side stories and packages share one popup: a chapter with both gets
    // one record with the members of each.
    std::map<int, Json> byChapter;
    if (title.features.contains("side_stories")) {
        byChapter = SideStorySuggestions(title, [this](std::string id, const Wording& wording) {
            return AddText(std::move(id), wording);
        });
    }
    // The loop does nothing without packages. Indexing creates the record of a chapter that has
    // none yet and leaves the members of an existing one in place.
    for (int number = 1; hasPackages && number <= title.ChapterCount(); ++number) {
        byChapter[number]["promotion_popup"] = 1;
    }
    Json popups = Json::array();
    // The map yields the chapters in ascending order. The number is written from the key, so
    // whoever fills the map need not set it.
    for (auto& [number, popup] : byChapter) {
        popup["seq_chapter"] = number;
        popups.push_back(std::move(popup));
    }
    record["TITLE_POPUP_INFO"] = std::move(popups);
    // Only a title that has invitations has a line for their list.
    if (const Wording tip = InvitationTip(title); !tip.english.empty()) {
        record["localization_invite_tip"] = text("invite_tip", tip);
    }
    return record;
}

Json DataFiles::TagRecords() {
    Json list = Json::array();
    for (const auto& [tag, name] : ListOf(mCatalogue.Lobby(), "tags").items()) {
        // Ids are positions counted from 1, stored for TitleRecord and sent in the same step, so a
        // title's tags match this list. They hold for this run of the content only: adding a tag
        // to lobby.json can shift those after it.
        const int id = mTagIds[tag] = static_cast<int>(list.size()) + 1;
        list.push_back({{"seq_category", id},
                        {"name", AddText("tag_" + tag, name)},
                        {"active_yn", "Y"},
                        {"display_order", id}});
    }
    return list;
}

std::string DataFiles::AddText(std::string id, Wording wording) {
    // A later text of the same id replaces the earlier one. The key is copied into the map, which
    // leaves `id` whole to be returned, so that a call can stand right where a record needs the
    // id.
    mTexts[id] = std::move(wording);
    return id;
}

}  // namespace quillmere::standin
