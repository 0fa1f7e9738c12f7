// The costumes that the story's dress choices put on. A dress item bought in a choice is owned and
// worn from then on, in the story and in the title's home.

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

/// The costumes worn in one title: by character, then by slot.
struct TitleDresses {
    std::map<int, std::map<int, std::int64_t>> worn;
};

/// The player's "story_dresses" document, by title.
struct StoryDresses {
    std::map<int, TitleDresses> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TitleDresses, worn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StoryDresses, titles)

TitleDresses& DressesIn(Call& call, const Title& title) {
    return call.State<StoryDresses>("story_dresses").titles[title.id];
}

}  // namespace

std::map<int, std::int64_t> WornCostumes(Call& call, const Title& title, int character) {
    const auto& worn = DressesIn(call, title).worn;
    const auto found = worn.find(character);
    return found == worn.end() ? std::map<int, std::int64_t>{} : found->second;
}

void WearStoryDress(Call& call, const Title& title, const Progress& progress, const SaleItem& item,
                    Json& datas) {
    const Dress* dress = title.FindDress(item.dress);
    const CastMember* member = dress ? title.FindCastMember(dress->character) : nullptr;
    if (!member) {
        return;
    }
    DressesIn(call, title).worn[dress->character][dress->slot] = dress->id;
    datas["user_item_info"] = Json::array({{{"seq_title", title.id},
                                            {"dress_tid", dress->id},
                                            {"equip_character_idx", dress->character}}});
    datas["user_character_equip_info"] =
        Json::array({CharacterRecordOf(call, title, progress, *member)});
}

}  // namespace quillmere::standin
