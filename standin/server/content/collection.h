#pragma once

#include "standin/server/content/title.h"

namespace quillmere::standin {

/// Each story factor is shown through a unique factor, whose id is unique across titles.
int UniqueFactorId(const Title& title, int factorIndex);

/// A title's collection as the client's file lists it, with its texts in that language.
///
/// title.json: "collection": [{"id": 1, "type": 2, "price": 30, "board": "…", "x": 40, "y": 120,
/// "picture": "…", "title": {…}, "desc": {…}, "tip": {…}, "chapter": 0,
/// "effect": {"factor": 1, "type": 1, "value": 5}}]. Type 0 is held from the start, 1 is found
/// elsewhere and 2 is sold for gems; an effect of type 1 adds to the factor and 2 subtracts.
Json CollectionRecords(const Title& title, Language language);

/// The collection item of that id, or null.
const Json* FindCollectionItem(const Title& title, int id);

}  // namespace quillmere::standin
