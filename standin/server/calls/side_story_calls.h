#pragma once

#include "standin/server/calls/call.h"

namespace quillmere::standin {

/// "side_chapter": the player's state of each of the title's side stories.
Json SideChapterStates(Call& call, const Title& title);
/// A side story bought for gems: "usergame/rental_and_possession" with "type" "SCR".
Json RentSideStory(Call& call);

/// Whether a story request is about a side story ("story_type" "SIDE").
bool IsSideStoryRequest(const Call& call);
/// Whether the player has a side chapter of the title open.
bool ReadsSideChapter(Call& call, const Title& title);

/// The story requests of a side chapter: its start, its choices and its end. A side chapter
/// leaves the main story's place, route and factors as they are.
Json StartSideChapter(Call& call);
Json ChooseInSideChapter(Call& call, bool paymentAgreed);
Json EndSideChapter(Call& call);

}  // namespace quillmere::standin
