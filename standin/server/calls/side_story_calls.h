#pragma once

#include "standin/server/calls/call.h"

namespace quillmere::standin {

/// "side_chapter": the player's state of each of the title's side stories.
Json SideChapterStates(Call& call, const Title& title);
/// A side story bought for gems: "usergame/rental_and_possession" with "type" "SCR".
Json RentSideStory(Call& call);

}  // namespace quillmere::standin
