/*
 * Holds the reveal settings of the background masks, filled in through the schema and looked up by
 * mask number.
 */
#include "story/classic/stage/fader_mask_properties.h"

#include "engine/scene/schema.h"

namespace quillmere::classic {

QM_COMPONENT(FaderMaskProperties);

void FaderMaskProperties::FaderMaskProperty::Describe(engine::Schema<FaderMaskProperty>& s) {
    QM_FIELD(color);
    QM_FIELD(sharpness);
    QM_FIELD(duration);
}

void FaderMaskProperties::Describe(engine::Schema<FaderMaskProperties>& s) {
    QM_FIELD(properties);
}

// With three entries, 3 gives the last, while 0 and 4 both give the first. An empty list gives the
// defaults, sharpness 10 and duration 1.
FaderMaskProperties::FaderMaskProperty FaderMaskProperties::For(int maskNumber) const {
    if (properties.empty()) return {};
    const bool listed = maskNumber >= 1 && maskNumber <= std::ssize(properties);
    return properties[listed ? maskNumber - 1 : 0];
}

}  // namespace quillmere::classic
