#pragma once

#include "standin/server/content/title.h"

namespace quillmere::standin {

/// Who may invite whom on a title's home, and on what condition, as the client's file lists them,
/// in one language.
///
/// title.json: "invitations": {"tip": {"en": "…", "ko": "…"}, "rules": [{"summoner": 1,
/// "invited": 102, "order": 1, "chapter": 4, "factors": [2], "value": 30, "max": 100,
/// "name": {…}, "thumbnail": "…", "behind": false, "distance": 150, "fail_tip": {…},
/// "fail_lines": [{…}], "fail_buttons": 2}]}. A rule with "chapter" holds while the highest chapter
/// played is below it; otherwise the sum of the "factors" (indices) must reach "value", of which
/// "max" is 100 %. "fail_buttons" is 1 for the closet, 2 for the side stories, 3 for both.
Json InvitationRecords(const Title& title, Language language);

/// The line under the invitation list.
Wording InvitationTip(const Title& title);

}  // namespace quillmere::standin
