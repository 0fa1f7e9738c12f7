/*
 * Builds the client's list of a title's collection from its title.json entries, finds single
 * entries by id, and gives the factor ids that link an item's effect to the title's factors. The
 * data files use the same ids for factors and costumes, so the three agree.
 */
#include "standin/server/content/collection.h"

namespace quillmere::standin {

// Factor 3 of title 12 becomes 12003. Ids stay unique only while factor indices are below 1000.
int UniqueFactorId(const Title& title, int factorIndex) {
    return title.id * 1000 + factorIndex;
}

Json CollectionRecords(const Title& title, Language language) {
    Json list = Json::array();
    for (const Json& item : title.collection) {
        const int id = item.at("id");
        const auto text = [&](const char* role) -> std::string {
            if (!item.contains(role)) return "";
            return item.at(role).get<Wording>().In(language);
        };
        Json effects = Json::array();
        // An item has at most one effect, whose group id is the item's own id. An effect without
        // "factor" throws.
        if (item.contains("effect")) {
            const Json& effect = item.at("effect");
            effects.push_back({{"tid", id},
                               {"effect_group", id},
                               {"seq_title", title.id},
                               {"seq_factor", UniqueFactorId(title, effect.at("factor"))},
                               {"effect_type", effect.value("type", 1)},
                               {"effect_value", effect.value("value", 0)}});
        }
        // The size is read before the push, so the order counts 1, 2, 3.
        list.push_back({{"tid", id},
                        {"title_id", title.id},
                        {"collection_order", list.size() + 1},
                        {"thumnail", item.value("board", "")},
                        {"thumnail_x", item.value("x", 0.0)},
                        {"thumnail_y", item.value("y", 0.0)},
                        {"thumnail_list", item.value("picture", "")},
                        {"collection_title", text("title")},
                        {"collection_desc", text("desc")},
                        {"collection_tip", text("tip")},
                        {"release_date", item.value("release", "")},
                        {"release_date2", item.value("release", "")},
                        {"acquisition_type", item.value("type", 2)},
                        {"price", item.value("price", 0)},
                        {"seq_chapter", item.value("chapter", 0)},
                        {"effect_group", std::move(effects)},
                        {"purchase_condition", Json::array()}});
    }
    return list;
}

// Points into `title.collection`, so it is valid only as long as that list is unchanged.
const Json* FindCollectionItem(const Title& title, int id) {
    for (const Json& item : title.collection) {
        if (item.value("id", 0) == id) return &item;
    }
    return nullptr;
}

}  // namespace quillmere::standin
