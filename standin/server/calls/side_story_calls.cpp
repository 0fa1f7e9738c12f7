// The side stories of a title, which the player buys for gems, keeps and reads.

#include "standin/server/calls/side_story_calls.h"

#include <fmt/format.h>

#include <algorithm>

#include "standin/server/calls/common_records.h"
#include "standin/server/content/side_stories.h"
#include "standin/server/state/wallet.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

constexpr int kPercent = 100;
constexpr int kCategoryByEnding = 3;

/// The side chapter being read in a title, and the last script that the server has heard of.
/// A side chapter's jumps and free answers are taken by the reader alone, so any script of the
/// chapter may be where a later choice stands.
struct SideReading {
    int chapter = 0;
    std::string script;
    std::int64_t started = 0;
};

/// The player's "side_stories" document: by title, the side chapters bought and when, the one
/// being read, and how often each was read to its end.
struct SideStories {
    std::map<int, std::map<int, std::int64_t>> bought;
    std::map<int, SideReading> reading;
    std::map<int, std::map<int, int>> finished;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SideReading, chapter, script, started)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SideStories, bought, reading, finished)

SideStories& Document(Call& call) {
    return call.State<SideStories>("side_stories");
}

int FinalPrice(const Json& story) {
    const int price = story.value("price", 0);
    return price * (kPercent - story.value("sale", 0)) / kPercent;
}

std::string FirstScript(int chapter) {
    return fmt::format("UlvoStoryScenario_{}_1", chapter);
}

/// The open side chapter, provided that the request is about it.
SideReading& OpenSideChapter(Call& call, const Title& title) {
    auto& reading = Document(call).reading;
    const auto open = reading.find(title.id);
    Require(open != reading.end() && open->second.chapter == call.Number("seq_chapter"),
            Status::NotTheCurrentChapter);
    return open->second;
}

/// The script of the chapter in which the choice stands: "base_choice" is its name, followed by
/// "_" and the button's number for an answer.
std::string SourceOf(const StoryMap& story, int chapter, const std::string& baseChoice) {
    std::string script = baseChoice;
    if (!story.FindScript(script)) script = script.substr(0, script.rfind('_'));
    const std::string prefix = LowerCase(fmt::format("UlvoStoryScenario_{}_", chapter));
    Require(story.FindScript(script) != nullptr && LowerCase(script).starts_with(prefix),
            Status::NoSuchChoice);
    return script;
}

/// Takes the reader on to `target` from the script in which the choice stands, charging the
/// answer's item when it has one. Factor changes are left out: they belong to the main story.
void FollowSideChoice(Call& call, const Title& title, SideReading& reading, bool paymentAgreed,
                      Json& datas) {
    const StoryMap& story = call.Story(title);
    const std::string target = call.Text("choice");
    const ScriptExits& exits =
        *story.FindScript(SourceOf(story, reading.chapter, call.Text("base_choice")));
    if (call.Text("script_type") == "BRIDGE") {
        Require(exits.jumps.contains(target), Status::NoSuchChoice);
    } else {
        const auto answer = std::ranges::find(exits.answers, target, &StoryAnswer::target);
        Require(answer != exits.answers.end(), Status::NoSuchChoice);
        if (const SaleItem* item = title.FindItem(answer->itemKey)) {
            Progress& progress = call.ProgressIn(title);
            Require(paymentAgreed || OwnsItem(call, title, progress, *item), Status::NotPurchased);
            BuyItem(call, title, *item, progress, datas);
        }
    }
    Require(story.FindScript(target) != nullptr, Status::NoSuchResource);
    reading.script = target;
}

}  // namespace

Json SideChapterStates(Call& call, const Title& title) {
    const auto& bought = Document(call).bought[title.id];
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
    auto& bought = Document(call).bought[title.id];
    Require(!bought.contains(chapter), Status::AlreadyOwned);
    const int price = FinalPrice(*story);
    Require(price > 0, Status::FreeChapter);
    call.GetWallet().Spend(kGem, price);
    bought[chapter] = call.now;
    return {{"user_chapter_info", {{"seq_chapter", chapter}}}};
}

bool IsSideStoryRequest(const Call& call) {
    return call.OptionalText("story_type") == "SIDE";
}

bool ReadsSideChapter(Call& call, const Title& title) {
    return Document(call).reading.contains(title.id);
}

Json StartSideChapter(Call& call) {
    const Title& title = call.RequestedTitle();
    const int chapter = call.Number("seq_chapter");
    const Json* story = FindSideStory(title, chapter);
    Require(story != nullptr, Status::NoSuchChapter);
    SideStories& document = Document(call);
    Require(FinalPrice(*story) == 0 || document.bought[title.id].contains(chapter),
            Status::NotPurchased);
    const Progress progress = call.PeekProgress(title);
    if (story->value("category", 1) == kCategoryByEnding) {
        Require(progress.endings.contains(story->value("ending", "")), Status::ConditionNotMet);
    }
    Require(call.Story(title).FindScript(FirstScript(chapter)) != nullptr, Status::NoSuchResource);

    // Starting again, or another side chapter, begins from its first script.
    document.reading[title.id] = {chapter, FirstScript(chapter), call.now};
    return {{"resource_info", call.Files().Of(title).bundleList}, {"factor", FactorList(progress)}};
}

Json ChooseInSideChapter(Call& call, bool paymentAgreed) {
    const Title& title = call.RequestedTitle();
    SideReading& reading = OpenSideChapter(call, title);
    Json datas = Json::object();
    if (const std::string action = call.Text("action_type"); action != "VIEW") {
        Require(action == "SAVE", Status::BadParameter);
        FollowSideChoice(call, title, reading, paymentAgreed, datas);
    }
    const int ends = Document(call).finished[title.id][reading.chapter];
    datas["choice"] = reading.script;
    datas["factor"] = FactorList(call.PeekProgress(title));
    datas["is_end"] = YesNo(ends > 0);
    return datas;
}

Json EndSideChapter(Call& call) {
    const Title& title = call.RequestedTitle();
    const int chapter = OpenSideChapter(call, title).chapter;
    SideStories& document = Document(call);
    ++document.finished[title.id][chapter];
    document.reading.erase(title.id);
    return {{"root_index", RouteInChapter(title, call.PeekProgress(title))}};
}

}  // namespace quillmere::standin
