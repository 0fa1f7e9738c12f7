#pragma once

#include <functional>
#include <map>
#include <string>

#include "standin/server/content/title.h"

namespace quillmere::standin {

/// Files a text for the localisation file and gives back its id.
using AddTextFn = std::function<std::string(std::string id, const Wording& wording)>;

/// A title's side stories as the client's file lists them.
///
/// title.json: "side_stories": [{"chapter": 101, "category": 1, "order": 1, "price": 30,
/// "sale": 15, "tag": 2, "thumbnail": "…", "title": {…}, "summary": {…}, "info": {…},
/// "detail": {…}, "ending": "…", "gifts": {"illust": 1, "minicut": 0, "dress": 0,
/// "collection": 0}}]. Categories count from 1; category 2 opens with its chapter, category 3
/// with its ending; "tag" 1 is hot and 2 new.
Json SideStoryRecords(const Title& title, Language language, const AddTextFn& addText);

/// The home's suggestions of side stories, one for each chapter at whose home it shows:
/// "suggest": {"chapter": 2, "character": 2, "comment": {…}} on a side story of title.json.
/// By chapter number: "seq_character" and "localization_comment".
std::map<int, Json> SideStorySuggestions(const Title& title, const AddTextFn& addText);

/// The side story of that chapter number, or null.
const Json* FindSideStory(const Title& title, int chapter);

}  // namespace quillmere::standin
