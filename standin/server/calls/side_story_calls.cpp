// The side stories of a title, which the player buys for gems and keeps.

#include "standin/server/calls/side_story_calls.h"

#include "standin/server/calls/common_records.h"
#include "standin/server/content/side_stories.h"
#include "standin/server/state/wallet.h"

namespace quillmere::standin {
namespace {

constexpr int kPercent = 100;

/// The player's "side_stories" document: by title, the side chapters bought and when.
struct SideStories {
    std::map<int, std::map<int, std::int64_t>> bought;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SideStories, bought)

int FinalPrice(const Json& story) {
    const int price = story.value("price", 0);
    return price * (kPercent - story.value("sale", 0)) / kPercent;
}

}  // namespace

Json SideChapterStates(Call& call, const Title& title) {
    const auto& bought = call.State<SideStories>("side_stories").bought[title.id];
    Json list = Json::array();
    for (const Json& story : title.sideStories) {
        const int chapter = story.at("chapter");
        const bool owned = bought.contains(chapter);
        list.push_back({{"seq_chapter", chapter},
                        {"is_obtain", owned},
                        {"is_possible_play", owned || FinalPrice(story) == 0}});
    }
    return list;
}

Json RentSideStory(Call& call) {
    const Title& title = call.RequestedTitle();
    const int chapter = call.Number("seq_chapter");
    const Json* story = FindSideStory(title, chapter);
    Require(story != nullptr, Status::NoSuchChapter);
    Require(call.Text("buy_type") == "GEM", Status::BadParameter);
    auto& bought = call.State<SideStories>("side_stories").bought[title.id];
    Require(!bought.contains(chapter), Status::AlreadyOwned);
    const int price = FinalPrice(*story);
    Require(price > 0, Status::FreeChapter);
    call.GetWallet().Spend(kGem, price);
    bought[chapter] = call.now;
    return {{"user_chapter_info", {{"seq_chapter", chapter}}}};
}

}  // namespace quillmere::standin
