// A chapter from its start through its choices to its end, for both story engines.

#include <algorithm>

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/side_story_calls.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

// Takes a player's request to rent, start, choose in or end a chapter and moves their Progress on
// accordingly; requests about a side story go to the side story functions instead. The shared
// state is the trail, a list of the scripts reached in the open chapter, each with the factors
// held on entering it. Starting puts the first waypoint there, a choice cuts the trail back to
// where the choice stands and adds its target, and ending empties it. Choices and the end
// therefore need a started chapter, while starting again with a trail in place resumes it.
constexpr std::size_t kRecommendedTitles = 4;
constexpr std::int64_t kSecondsPerHour = 3600;

/// The player's state, provided that the request is about the chapter they are reading.
Progress& RunningChapter(Call& call, const Title& title) {
    Progress& progress = call.ProgressIn(title);
    Require(RequestedChapter(call, title) == progress.chapter && progress.InChapter(),
            Status::NotTheCurrentChapter);
    return progress;
}

// Overwrites the end of the rental without looking at the old one, so callers first check that no
// rental is still running. With rentalHours at 48, the end lies 48 * 3600 = 172800 seconds after
// now.
void RentWithTicket(Call& call, ChapterRecord& record) {
    call.GetWallet().Spend(kStoryTicket, 1);
    record.rented = call.now;
    record.rentalEnd = call.now + call.service.catalogue.Rules().rentalHours * kSecondsPerHour;
}

Json RentChapter(Call& call) {
    if (call.OptionalText("type") == "SCR") {
        return RentSideStory(call);
    }
    const Title& title = call.RequestedTitle();
    const int number = RequestedChapter(call, title);
    // A chapter that needs no ticket can be neither bought nor rented, so a request for one is
    // refused before a record is made for it.
    Require(title.ChapterAt(number).needsTicket, Status::FreeChapter);
    ChapterRecord& record = call.ProgressIn(title).chapters[number];
    Require(record.bought == 0, Status::AlreadyOwned);

    const std::string currency = call.Text("buy_type");
    // Gems buy the chapter for good, even while a rental is running. A ticket only rents it, and
    // not before the last rental is over.
    if (currency == "GEM") {
        call.GetWallet().Spend(kGem, call.service.catalogue.Rules().chapterGems);
        record.bought = call.now;
    } else {
        Require(currency == "TOKEN", Status::BadParameter);
        // A rental that ends exactly now counts as over, by the same comparison as in OpenChapter.
        Require(record.rentalEnd <= call.now, Status::StillRented);
        RentWithTicket(call, record);
    }
    return {{"user_chapter_info", {{"seq_chapter", number}}}};
}

void OpenChapter(Call& call, const Title& title, Progress& progress) {
    const Chapter& chapter = title.ChapterAt(progress.chapter);
    ChapterRecord& record = progress.chapters[progress.chapter];
    // Starting rents the chapter by itself when it is neither bought nor under a running rental.
    // Resuming doesn't come through here, so a rental that runs out in mid-chapter costs no second
    // ticket.
    if (chapter.needsTicket && record.bought == 0 && record.rentalEnd <= call.now) {
        RentWithTicket(call, record);
    }
    // MoveOn sets these factors aside when the title's last chapter ends. They must be back in
    // place before the route is worked out and the first waypoint copies them; the exchange
    // empties the store, so they serve one opening only.
    if (!progress.replayFactors.empty()) {
        progress.factors = std::exchange(progress.replayFactors, {});
    }
    record.route = RouteInChapter(title, progress);
    // The first waypoint keeps the factors as they were on entering the chapter. MoveOn reads them
    // from the front of the trail when the chapter is reset or replayed.
    progress.trail = {{chapter.routes.at(std::size_t(record.route)).firstScript, progress.factors}};
    progress.chapterStarted = call.now;
    progress.furthestChapter = std::max(progress.furthestChapter, progress.chapter);
    ++progress.playCount;
}

/// Back to the start of a chapter already reached, on the route taken through it. The chapter
/// opens when it is next started; the factors stay as they are.
Json JumpToChapter(Call& call, const Title& title, Progress& progress) {
    const int number = RequestedChapter(call, title);
    // With the player in chapter 3 and chapter 5 the furthest reached, a jump to 5 is allowed and
    // one to 6 is refused.
    Require(number <= std::max(progress.chapter, progress.furthestChapter),
            Status::ConditionNotMet);
    progress.chapter = number;
    // With the trail empty, the next start goes through OpenChapter, which may take a ticket and
    // counts as another play.
    progress.trail.clear();
    const auto record = progress.chapters.find(number);
    progress.route = record == progress.chapters.end() ? 0 : record->second.route;
    return {{"title_info", StandingRecord(title, progress, call.now)}};
}

Json StartChapter(Call& call) {
    if (IsSideStoryRequest(call)) {
        return StartSideChapter(call);
    }
    const Title& title = call.RequestedTitle();
    Progress& progress = call.ProgressIn(title);
    if (call.OptionalText("play_type") == "JUMP") {
        return JumpToChapter(call, title, progress);
    }
    Require(RequestedChapter(call, title) == progress.chapter, Status::NotTheCurrentChapter);
    // A chapter already under way keeps its trail, factors and play count.
    if (!progress.InChapter()) {
        OpenChapter(call, title, progress);
    }
    // An edit of the title may have removed the script that the player had reached.
    const StoryMap& story = call.Story(title);
    // If the trail is A, B, C and C is gone from the story, the player resumes at B. When not one
    // of its scripts is left, the start is refused below.
    while (progress.InChapter() && !story.FindScript(progress.trail.back().script)) {
        progress.trail.pop_back();
    }
    Require(progress.InChapter(), Status::NoSuchResource);

    progress.lastPlayed = call.now;
    return {{"title_info", StandingRecord(title, progress, call.now)},
            {"resource_info", call.Files().Of(title).bundleList},
            {"factor", FactorList(progress)}};
}

/// A ringing call is answered or declined without a word to the server; what the reader sends
/// next shows which way it went. Nothing moves while `wanted` holds for a script of the trail.
void FollowSilentJumps(const StoryMap& story, const std::function<bool(const std::string&)>& wanted,
                       Progress& progress) {
    if (!progress.InChapter() ||
        std::ranges::any_of(progress.trail, [&](const Waypoint& w) { return wanted(w.script); })) {
        return;
    }
    // The added waypoints all carry the present factors, since a silent jump changes none.
    for (const std::string& script : story.SilentPath(progress.trail.back().script, wanted)) {
        progress.trail.push_back({script, progress.factors});
    }
}

/// Goes back to the script in which the request's choice stands, and gives what follows its name
/// in "base_choice". That is an earlier script when the client was closed before it heard the
/// answer to a choice and now offers it again; the first attempt's factors must not count too.
std::string ReturnToSource(const StoryMap& story, const std::string& baseChoice,
                           Progress& progress) {
    // The closing "_" keeps one script's number from matching the beginning of another's. For
    // "A_12_3", the script "A_12" matches as "a_12_", but "A_1" doesn't, as "a_1_" is no prefix of
    // "a_12_3_".
    const std::string base = LowerCase(baseChoice) + "_";
    FollowSilentJumps(
        story, [&](const std::string& script) { return base.starts_with(LowerCase(script) + "_"); },
        progress);
    // Searches from the newest waypoint backwards and drops those passed over, so the matching
    // script ends up last in the trail, where FollowChoice looks for it.
    for (; progress.InChapter(); progress.trail.pop_back()) {
        const Waypoint& waypoint = progress.trail.back();
        if (const std::string name = LowerCase(waypoint.script) + "_"; base.starts_with(name)) {
            // If the script was entered with a factor at 10 and the first attempt made it 15, the
            // repeated answer starts from 10 again and gives 15, not 20.
            progress.factors = waypoint.factors;
            // "A_12_3" gives "3". When the request names just the script, "A_12", the name with
            // its "_" is one character longer than the text; the min keeps substr within range and
            // the result is empty.
            return baseChoice.substr(std::min(name.size(), baseChoice.size()));
        }
    }
    throw Refusal(Status::NoSuchChoice);
}

/// Several answers may lead to one script; the button's number tells them apart. A mini-game
/// names its outcome instead, which must be one that the row leads to that script.
const StoryAnswer& FindAnswer(const ScriptExits& exits, const std::string& target,
                              const std::string& chosen) {
    const auto position = ParseNumber(chosen);
    const bool namesOutcome = chosen == "Success" || chosen == "Fail" || chosen == "TimeOver";
    if (!position && namesOutcome) {
        for (const StoryAnswer& answer : exits.answers) {
            if (answer.outcome == chosen && answer.target == target) {
                return answer;
            }
        }
        throw Refusal(Status::NoSuchChoice);
    }
    // An exact match of target and button number wins; otherwise the first answer leading to the
    // target is taken. With buttons 1 and 2 both leading to S, "2" gives the second and "7" the
    // first. Rows with an outcome belong to mini-games and are passed over.
    const StoryAnswer* found = nullptr;
    for (const StoryAnswer& answer : exits.answers) {
        if (!answer.outcome.empty()) {
            continue;
        }
        if (answer.target == target && answer.position == position) {
            return answer;
        }
        if (answer.target == target && !found) {
            found = &answer;
        }
    }
    Require(found != nullptr, Status::NoSuchChoice);
    return *found;
}

void ApplyFactorChanges(const Title& title, const StoryAnswer& answer, Progress& progress) {
    // Brings stored factors to the title's present number: missing ones start at 0, surplus ones
    // are cut off. Factor indexes count from 1, hence the - 1 below.
    progress.factors.resize(title.StartingFactors().size());
    for (const FactorRule& factor : title.factors) {
        if (const auto change = answer.factorChanges.find(factor.index);
            change != answer.factorChanges.end()) {
            int& value = progress.factors.at(std::size_t(factor.index) - 1);
            // The sum is made in 64 bits so that it can't overflow before it is clamped. With a
            // max of 100, 95 + 10 becomes 100, and 3 - 5 becomes 0. The max must not be negative,
            // as clamp needs its bounds in order.
            value = static_cast<int>(
                std::clamp<std::int64_t>(std::int64_t{value} + change->second, 0, factor.max));
        }
    }
}

// Tells a plain choice from one whose price the player has accepted. Under Refused, an answer with
// an item passes only if the item is already owned or its wait is over.
enum class Payment { Refused, Agreed };

void FollowChoice(Call& call, const Title& title, Progress& progress, Payment payment,
                  Json& datas) {
    const StoryMap& story = call.Story(title);
    const std::string target = call.Text("choice");
    // Must come before the exits are looked up, because it may shorten or extend the trail and put
    // older factors back.
    const std::string chosen = ReturnToSource(story, call.Text("base_choice"), progress);
    const ScriptExits* exits = story.FindScript(progress.trail.back().script);
    Require(exits != nullptr, Status::NoSuchResource);

    // A bridge is a plain jump: it has no item, changes no factors and doesn't count towards the
    // choices mission.
    if (call.Text("script_type") == "BRIDGE") {
        Require(exits->jumps.contains(target), Status::NoSuchChoice);
    } else {
        const StoryAnswer& answer = FindAnswer(*exits, target, chosen);
        const SaleItem* item = title.FindItem(answer.itemKey);
        // Once the lock has run out, the answer is followed as if it had no item, so nothing is
        // bought.
        if (item && answer.waitsOut && LockIsOver(call, title, progress.chapter, item->key)) {
            item = nullptr;
        }
        if (item) {
            Require(payment == Payment::Agreed || OwnsItem(call, title, progress, *item),
                    Status::NotPurchased);
            BuyItem(call, title, *item, progress, datas);
            if (item->dress != 0) {
                WearStoryDress(call, title, progress, *item, datas);
            }
        }
        WearIfCostume(call, title, answer.itemKey);
        // Has to precede the new waypoint, which records the factors that the target script is
        // entered with.
        ApplyFactorChanges(title, answer, progress);
        CountMission(call, Quest::Choices);
    }
    Require(story.FindScript(target) != nullptr, Status::NoSuchResource);
    progress.trail.push_back({target, progress.factors});
}

// The payment is a template argument so that both requests can be registered as functions taking
// just the Call. "VIEW" changes nothing and reports the present place; "SAVE" follows the choice
// first.
template <Payment kPayment>
Json Choose(Call& call) {
    if (IsSideStoryRequest(call)) {
        return ChooseInSideChapter(call, kPayment == Payment::Agreed);
    }
    const Title& title = call.RequestedTitle();
    Progress& progress = RunningChapter(call, title);
    Json datas = Json::object();
    if (const std::string action = call.Text("action_type"); action != "VIEW") {
        Require(action == "SAVE", Status::BadParameter);
        FollowChoice(call, title, progress, kPayment, datas);
    }
    datas["choice"] = progress.trail.back().script;
    datas["factor"] = FactorList(progress);
    datas["is_end"] = YesNo(progress.HasFinished(progress.chapter));
    return datas;
}

Json ChangeRoute(Call& call) {
    const int route = call.Number("root_index");
    Require(route >= 0, Status::BadParameter);
    // Not tied to a running chapter: the action engine sends it after the chapter's end.
    call.ProgressIn(call.RequestedTitle()).route = route;
    return Json::object();
}

/// The other titles that share the most tags with this one.
Json Recommendation(Call& call, const Title& finished) {
    std::vector<const Title*> others;
    for (const Title& title : call.service.catalogue.Titles()) {
        if (title.id != finished.id && title.released <= call.now) {
            others.push_back(&title);
        }
    }
    const auto isShared = [&](const std::string& tag) { return finished.HasTag(tag); };
    // Sorts by the negated count of shared tags, then by id. Titles 7 and 5 with three shared tags
    // and title 2 with one come out as 5, 7, 2.
    std::ranges::sort(others, {}, [&](const Title* other) {
        return std::pair(-std::ranges::count_if(other->tags, isShared), other->id);
    });
    // The min lets the resize only shorten the list; growing it would add null pointers, which the
    // loop below would dereference.
    others.resize(std::min(others.size(), kRecommendedTitles));
    Json ids = Json::array();
    for (const Title* other : others) {
        ids.push_back(other->id);
    }
    return {{"seq_title_list", std::move(ids)},
            {"platform_type1_discription1", "recommend_finished_1"},
            {"platform_type1_discription2", "recommend_finished_2"},
            {"platform_type2_discription1", "recommend_waiting_1"},
            {"platform_type2_discription2", "recommend_waiting_2"},
            {"platform_category", "recommend_heading"}};
}

/// Puts the player before the chapter that this kind of end leads to.
void MoveOn(const Title& title, const std::string& endType, Progress& progress) {
    // Copied before the trail is cleared, as the clear destroys the waypoint. The trail must not
    // be empty here, which RunningChapter ensures for EndChapter.
    const std::vector<int> factorsAtStart = progress.trail.front().factors;
    progress.trail.clear();
    if (endType == "TITLE_RESET") {
        // The furthest chapter is left alone, so JumpToChapter can still reach the later chapters.
        progress.chapter = 1;
        progress.route = 0;
        progress.factors = title.StartingFactors();
    } else if (endType == "CHAPTER_RESET" || endType == "SELECT_RESET") {
        progress.factors = factorsAtStart;
    } else if (endType != "CHAPTER_END" && endType != "GET_ENDING") {
        throw Refusal(Status::BadParameter);
    } else if (progress.chapter < title.ChapterCount()) {
        // The factors carry over into the next chapter as they stand.
        ++progress.chapter;
        progress.furthestChapter = std::max(progress.furthestChapter, progress.chapter);
    } else {
        // After the last chapter the player stays on it with their final factors. Those it began
        // with wait for the next opening, so that a replay doesn't add its changes on top of the
        // first reading's.
        progress.replayFactors = factorsAtStart;
    }
}

Json EndChapter(Call& call) {
    if (IsSideStoryRequest(call)) {
        return EndSideChapter(call);
    }
    const Title& title = call.RequestedTitle();
    Progress& progress = RunningChapter(call, title);
    const StoryMap& story = call.Story(title);
    const auto endsChapter = [&](const std::string& script) {
        const ScriptExits* exits = story.FindScript(script);
        return exits && exits->endsChapter;
    };
    FollowSilentJumps(story, endsChapter, progress);
    // On a development service a chapter may be ended from whichever script the player is in.
    Require((progress.InChapter() && endsChapter(progress.trail.back().script)) ||
                call.service.development,
            Status::ConditionNotMet);

    // Kept because MoveOn may change the current chapter, while the recommendation below depends
    // on the one just ended.
    const int ended = progress.chapter;
    // Only the first end of a chapter counts as a new one; each end counts for the general
    // mission.
    if (++progress.chapters[ended].endCount == 1) CountMission(call, Quest::NewChapters);
    CountMission(call, Quest::Chapters);
    const std::string endingId = call.OptionalText("ending_id").value_or("");
    if (std::ranges::count(title.endings, endingId, &Ending::id) > 0) {
        // Reaching an ending again keeps the time of the first.
        progress.endings.try_emplace(endingId, call.now);
    }
    MoveOn(title, call.Text("end_type"), progress);

    // Worked out after MoveOn, so it is the route for the chapter the player now stands before.
    Json datas = {{"root_index", RouteInChapter(title, progress)}};
    if (ended == title.PublishedChapters(call.now)) {
        datas["title_same_recommend"] = Recommendation(call, title);
    }
    return datas;
}

// The rental, start, choice and end requests also serve side stories; the route change applies to
// the main story alone.
const Feature kStories({
    {"usergame/rental_and_possession", RentChapter},
    {"usergame/chapter_start", StartChapter},
    {"usergame/choice", Choose<Payment::Refused>},
    {"usergame/pay_choice", Choose<Payment::Agreed>},
    {"usergame/change_user_root", ChangeRoute},
    {"usergame/chapter_end", EndChapter},
});

}  // namespace

}  // namespace quillmere::standin
