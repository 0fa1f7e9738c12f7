// The developer panel's cheats: gems granted or taken, a factor set by hand and a jump to another
// chapter. Only a server started for development serves them; to any other they are unknown paths.

#include <algorithm>

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

/// "gem" may be negative; the purse never goes below nothing.
Json ObtainGems(Call& call) {
    Wallet& wallet = call.GetWallet();
    wallet.Add(kGem, std::max(call.Number("gem"), -wallet.Count(kGem)));
    return Json::object();
}

/// "factor_index" counts from 1, as the client's factor rows do.
Json EditFactor(Call& call) {
    const Title& title = call.RequestedTitle();
    Progress& progress = call.ProgressIn(title);
    if (progress.factors.empty()) progress.factors = title.StartingFactors();
    const int index = call.Number("factor_index");
    const int value = call.Number("factor_value");
    Require(index >= 1 && index <= std::ssize(progress.factors) && value >= 0,
            Status::BadParameter);
    progress.factors[std::size_t(index) - 1] = value;
    // A chapter in progress resumes with the factors of its last script, so those change too.
    if (progress.InChapter()) progress.trail.back().factors = progress.factors;
    return {{"factor", FactorList(progress)}};
}

/// "dest_chapter" is the number of chapters to count as read: 4 puts the player before chapter 5.
/// The chapters before it count as finished, and what was read of the current one is forgotten.
Json TimeMachine(Call& call) {
    const Title& title = call.RequestedTitle();
    const int destination = call.Number("dest_chapter") + 1;
    Require(destination >= 1 && destination <= title.PublishedChapters(call.now),
            Status::NoSuchChapter);
    Progress& progress = call.ProgressIn(title);
    progress.chapter = destination;
    progress.route = 0;
    progress.furthestChapter = std::max(progress.furthestChapter, destination);
    progress.trail.clear();
    progress.replayFactors.clear();
    for (int number = 1; number < destination; ++number) {
        int& endCount = progress.chapters[number].endCount;
        endCount = std::max(endCount, 1);
    }
    return {{"user_title_info_new", PositionRecord(call, title, progress)}};
}

const Feature kCheats(
    {
        {"cheat/gem_obtain", ObtainGems},
        {"cheat/edit_factor", EditFactor},
        {"usergame/timemachine", TimeMachine},
    },
    Feature::Kind::Development);

}  // namespace
}  // namespace quillmere::standin
