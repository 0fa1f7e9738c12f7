#pragma once

#include <functional>
#include <variant>

#include "core/enums.h"
#include "records/content/lobby_data.h"
#include "records/content/resource_data.h"

/// Turns the text of a downloaded data file into records. A text that does not fit raises
/// records::BindError.
namespace quillmere::session::FileParsingManager {

using ParsedFile =
    std::variant<std::monostate, records::Ptr<records::ChapterResourceData>,
                 records::Ptr<records::CurationData>, records::Ptr<records::PatchData>>;
using ParsingCallBack = std::function<void(const ParsedFile&)>;

/// Puts a file's content into CacheDataManager. The name alone tells what the file holds, and an
/// unknown name is ignored. `parsing` asks for the parts of a title's chapter file that only change
/// with the title. The error for a file that does not fit names it, and the store is left as it
/// was.
void JsonParsingCach(std::string_view fileName, std::string_view text, bool parsing);

/// Hands the text, read as the record of `type`, to the callback. Only CHAPTER_RES_DATA,
/// CURATION_DATA and PATCH_DATA have one.
void JsonParsingReturn(Enums::ParsingType type, std::string_view text,
                       const ParsingCallBack& callback);

}  // namespace quillmere::session::FileParsingManager
