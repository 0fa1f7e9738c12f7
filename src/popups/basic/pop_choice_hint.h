#pragma once

#include "engine/scene/component.h"

namespace quillmere::popups {

/// Offers a hint for a video, and the title's hint package when it has one.
class PopChoiceHint final : public engine::Component {
public:
    static void Describe(engine::Schema<PopChoiceHint>& s);

    void PopChoiceHintSetting(bool btnProduct) { mBtnProduct->SetActive(btnProduct); }

private:
    engine::Ref<engine::Object> mBtnProduct;
};

}  // namespace quillmere::popups
