/*
 * Turns downloaded JSON texts into records. JsonParsingCach() picks a parser by file name from a
 * table and lets it write into the shared store; JsonParsingReturn() picks a record by type and
 * hands it to a callback, leaving the store alone. The store parsers bind the text first and
 * change the store afterwards, so a text that fails to bind leaves the earlier data standing.
 * Binding errors reach the caller, except for the unique factors, where they are only logged.
 */
#include "session/file_parsing_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/debug.h"
#include "engine/base/strings.h"
#include "records/binder.h"
#include "records/commerce/wealth_data.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/events/notice_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "session/event_state.h"
#include "session/shop_state.h"

namespace quillmere::session::FileParsingManager {

using namespace records;

namespace {

// Both views point into the caller's strings and hold only for the duration of the parse; whatever
// the store keeps has to be a record of its own.
struct DataFile {
    std::string_view name;
    std::string_view text;
    bool fullParse;
};

template <class Record>
Ptr<Record> ReadShared(std::string_view text) {
    return std::make_shared<Record>(FromText<Record>(text));
}

// Each of these reads the whole file before it touches the store.

/// For a file that is simply one of the store's lists.
template <auto Member>
void ReplaceList(const DataFile& file, CacheDataManager& store) {
    // The member's own type decides how the text is read, so a new list needs only a line in the
    // rule table.
    store.*Member = FromText<std::remove_reference_t<decltype(store.*Member)>>(file.text);
}

// The same for lists that live in the event state rather than in the store itself.
template <auto Member>
void ReplaceEventList(const DataFile& file, CacheDataManager& store) {
    auto& events = store.Events();
    events.*Member = FromText<std::remove_reference_t<decltype(events.*Member)>>(file.text);
}

void ParseBanners(const DataFile& file, CacheDataManager& store) {
    store.bannerListData = FromText<BannerData>(file.text).data;
}

void ParseShopProducts(const DataFile& file, CacheDataManager& store) {
    store.Shop().shopProductData = ReadShared<ShopProductData>(file.text);
}

void ParseTitles(const DataFile& file, CacheDataManager& store) {
    // A known title keeps its record, which holds the user's standing in it.
    for (const auto& title : FromText<ResourceMainData>(file.text).ListTitleData)
        store.titleListData.try_emplace(title->seq_title, title);
}

// Unlike titles, tags are cleared first, so one missing from the new file disappears. If a
// category occurs twice, the first entry stays.
void ParseTags(const DataFile& file, CacheDataManager& store) {
    const auto tags = FromText<TagData>(file.text).taglist;
    store.tagListData.clear();
    for (const auto& tag : tags) store.tagListData.try_emplace(tag->seq_category, tag);
}

void ParseImages(const DataFile& file, CacheDataManager& store) {
    const auto images = FromText<ImageListData>(file.text).image_list;
    store.imageData.clear();
    // Maps each url to its checksum; for a repeated url the first checksum stays.
    for (const auto& image : images) store.imageData.try_emplace(image->url, image->crc32);
}

void ParseLocalization(const DataFile& file, CacheDataManager& store) {
    const auto texts = FromText<List<LocalizationData>>(file.text);
    // Only one language is kept, chosen while parsing. After a switch between the global and the
    // Korean setting, the texts stay as they were until this file is parsed again.
    const bool korean = !store.isGlobal();
    store.localizationData.clear();
    for (const auto& text : texts)
        store.localizationData.try_emplace(text->localization_id, korean ? text->kr : text->eng);
}

void ParseDressItems(const DataFile& file, CacheDataManager& store) {
    const auto items = FromText<List<DressItemData>>(file.text);
    store.Closet().ClearDressItems();
    for (const auto& item : items) store.Closet().SetDressItemData(item->tid, item);
}

void ParseDressRooms(const DataFile& file, CacheDataManager& store) {
    Debug::Log(fmt::format("DRESS_ROOM : {}", file.text));
    const auto entries = FromText<List<DressRoomData>>(file.text);
    store.Closet().ClearDressRooms();
    // Categories are rebuilt from the rooms, so they must go too: the check below would otherwise
    // find an old category and keep it instead of the new one.
    store.Closet().ClearDressCategories();
    for (const auto& entry : entries) {
        store.Closet().SetDressRoomData(entry);
        // A room may come without a category. When several rooms share one, the first that carries
        // it supplies the record and the others leave it alone.
        if (entry->category && !store.Closet().HasDressCategory(entry->categoryId()))
            store.Closet().SetDressCategoryData(entry->categoryId(), entry->category);
    }
}

void ParseDressSets(const DataFile& file, CacheDataManager& store) {
    const auto sets = FromText<List<DressSetData>>(file.text);
    store.Closet().ClearDressSets();
    for (const auto& set : sets) store.Closet().SetDressSetData(set->set_group, set);
}

void ParseSideStories(const DataFile& file, CacheDataManager& store) {
    const auto stories = FromText<List<ScenarioSubData>>(file.text);
    store.ClearScenarioSubData();
    for (const auto& story : stories) store.SetScenarioSubData(story);
}

void ParseGauges(const DataFile& file, CacheDataManager& store) {
    const auto gauges = FromText<List<TitleCharacterProgressData>>(file.text);
    store.ClearProgressData();
    for (const auto& gauge : gauges) store.SetProgressData(gauge);
}

/// The one file whose failure does not reach the caller: a title opens without its factors.
void ParseUniqueFactors(const DataFile& file, CacheDataManager& store) {
    try {
        // If binding throws, the setter is not reached and the earlier factors remain. Only
        // binding errors are caught; other exceptions still pass to the caller.
        store.SetUniqueFactorData(FromText<List<Data_UniqueFactor>>(file.text));
    } catch (const BindError& error) {
        Debug::LogError(fmt::format("{}: {}", file.name, error.what()));
    }
}

void ParseChapters(const DataFile& file, CacheDataManager& store) {
    auto title = FromText<TitleChapterData>(file.text);
    // A partial parse leaves the closet resources, story items and routes in the store as they
    // are, and replaces only the chapters, in-game items and in-game shop below.
    if (file.fullParse) {
        store.closet_resource_list = std::move(title.closet_resource_list);
        store.SetStoryItem(title.title_item_list);
        store.SetChapterRouteDataList(title.routeList);
    }
    store.SetChapterData(std::move(title.chapter_info_list));
    store.SetIngameItemList(std::move(title.ingame_item_list));
    store.SetIngameShopList(std::move(title.ingame_shop_list));
}

void ParseInvitations(const DataFile& file, CacheDataManager& store) {
    store.SetSummonData(FromText<List<CharacterInvateData>>(file.text));
}

void ParseSpeeches(const DataFile& file, CacheDataManager& store) {
    store.SetSpeechData(FromText<List<CharacterSpeechData>>(file.text));
}

// Ties a piece of a file name to its parser. Since the first match wins, a word contained in
// another rule's file names must stand after that rule or match whole names only. The two mission
// event words do not clash: "mission_event_management.json" does not contain "mission_event.json".
struct Rule {
    std::string_view word;
    void (*parse)(const DataFile&, CacheDataManager&);
    bool wholeName = false;

    bool Matches(std::string_view name) const {
        // With wholeName, "shop_product.json" matches only itself; without it, a longer name
        // ending in those words would match as well.
        return wholeName ? name == word : engine::Contains(name, word);
    }
};

/// The first rule that matches a file's name decides.
constexpr Rule kRules[] = {
    {"banner_data", ParseBanners},
    {"shop_product.json", ParseShopProducts, /*wholeName=*/true},
    {"title_data", ParseTitles},
    {"tag_list", ParseTags},
    {"total_image", ParseImages},
    {"total_item_info", ReplaceList<&CacheDataManager::totalItemInfoData>},
    {"localization_platform", ParseLocalization},
    {"sns_event_info", ReplaceList<&CacheDataManager::mSnsEventDataList>},
    {"mission_event.json", ReplaceEventList<&EventState::missionEventData>},
    {"mission_event_management.json", ReplaceEventList<&EventState::missionEventManagementData>},
    {"item_goods_management.json", ReplaceList<&CacheDataManager::itemGoodsData>},
    {"logdef_info.json", ReplaceList<&CacheDataManager::logdefData>},
    {"DRESS_ITEM", ParseDressItems},
    {"DRESS_ROOM", ParseDressRooms},
    {"DRESS_SET", ParseDressSets},
    {"SCENARIO_SUB", ParseSideStories},
    {"TITLE_CHARACTER_PROGRESS", ParseGauges},
    {"TITLE_CHARACTER_UNIQUE_FACTOR", ParseUniqueFactors},
    {"COLLECTION_DATA", ReplaceList<&CacheDataManager::collectionData>},
    {"title_chapter_info", ParseChapters},
    {"CHARACTER_INVATE", ParseInvitations},
    {"CHARACTER_SPEECH", ParseSpeeches},
};

// Types without a case give a default-constructed result rather than an error.
ParsedFile Read(Enums::ParsingType type, std::string_view text) {
    switch (type) {
        case Enums::ParsingType::CHAPTER_RES_DATA: return ReadShared<ChapterResourceData>(text);
        case Enums::ParsingType::CURATION_DATA: return ReadShared<CurationData>(text);
        case Enums::ParsingType::PATCH_DATA: return ReadShared<PatchData>(text);
        default: return {};
    }
}

}  // namespace

void JsonParsingCach(std::string_view fileName, std::string_view text, bool parsing) {
    const auto* rule = std::ranges::find_if(
        kRules, [fileName](const Rule& each) { return each.Matches(fileName); });
    // A name that no rule matches is ignored without an error, and its text is not read.
    if (rule == std::end(kRules)) return;
    try {
        rule->parse({fileName, text, parsing}, CacheDataManager::Instance());
    } catch (const BindError& error) {
        // Adds the file name, since the binding error by itself concerns only the text:
        // "tag_list.json: " followed by the original message.
        throw BindError(fmt::format("{}: {}", fileName, error.what()));
    }
}

void JsonParsingReturn(Enums::ParsingType type, std::string_view text,
                       const ParsingCallBack& callback) {
    // Read before the callback is looked at, so a malformed text throws even when there is no
    // callback, and a callback is not called for a text that failed. Unlike in JsonParsingCach(),
    // the error carries no added name.
    const ParsedFile parsed = Read(type, text);
    if (callback) callback(parsed);
}

}  // namespace quillmere::session::FileParsingManager
