#include "popups/basic/pop_choice_hint.h"

#include "engine/scene/schema.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(PopChoiceHint);

void PopChoiceHint::Describe(Schema<PopChoiceHint>& s) {
    QM_FIELD(mBtnProduct);
}

}  // namespace quillmere::popups
