#pragma once

#include "records/record.h"

namespace quillmere::records {

/// A position of the classic story player, as the server answers it and as it is saved.
struct StoryInfo {
    int TitleIdx = 0;          ///< the server's answers leave it 0
    std::string StoryXmlName;  ///< the chapter script
    bool IsEnd = false;        ///< the chapter was finished before, so it can be skipped
    int LineIdx = 0;
    int LineIdxOffset = 0;  ///< rows to take off `LineIdx` when saving

    /// The stored form: compact JSON, with the keys in this order.
    std::string ToJson() const;
    /// An empty or unreadable text gives the all-zero position.
    static StoryInfo FromStored(std::string_view text);

    bool operator==(const StoryInfo&) const = default;
    static const FieldTable& Fields();
};

}  // namespace quillmere::records
