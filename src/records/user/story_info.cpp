/*
 * Saves a story position as JSON and reads it back through the binder. Fields() and ToJson() name
 * the same five keys, and both need the same change when one is renamed or added, or a saved
 * position does not come back whole.
 */
#include "records/user/story_info.h"

#include "engine/base/json.h"
#include "records/binder.h"

namespace quillmere::records {

const FieldTable& StoryInfo::Fields() {
    using R = StoryInfo;
    static const FieldTable fields{
        Key<&R::TitleIdx>("TitleIdx"),
        Key<&R::StoryXmlName>("StoryXmlName"),
        Key<&R::IsEnd>("IsEnd"),
        Key<&R::LineIdx>("LineIdx"),
        Key<&R::LineIdxOffset>("LineIdxOffset"),
    };
    return fields;
}

std::string StoryInfo::ToJson() const {
    return engine::DumpJson({{"TitleIdx", TitleIdx},
                             {"StoryXmlName", StoryXmlName},
                             {"IsEnd", IsEnd},
                             {"LineIdx", LineIdx},
                             {"LineIdxOffset", LineIdxOffset}});
}

StoryInfo StoryInfo::FromStored(std::string_view text) {
    try {
        return FromText<StoryInfo>(text);
    } catch (const BindError&) {
        // Only a BindError ends in the default position; other exceptions pass through to the
        // caller.
        return {};
    }
}

}  // namespace quillmere::records
