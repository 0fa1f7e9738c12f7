#pragma once

#include "standin/server/content/title.h"

namespace quillmere::standin {

/// The home's speech lines of a title, as the client's file lists them, in one language.
///
/// title.json: "speech": [{"id": 1, "character": 1, "type": "single" | "couple" | "summon" |
/// "closet", "target": 102, "link": 2, "factor": 1, "view_ms": 3500, "next_ms": 2500,
/// "skip_ms": 400, "dated": false, "lines": [{"at": 0, "text": {"en": "…", "ko": "…"}}]}].
/// "factor" is the index of the factor whose value picks the line; "link" the id of the line
/// that answers it.
Json SpeechRecords(const Title& title, Language language);

}  // namespace quillmere::standin
