#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// Announces a reward.
class PopReward final : public engine::Component {
public:
    static void Describe(engine::Schema<PopReward>& s);

    /// `iconType` is a reward type's name, or a text that holds one.
    void RewardSetting(std::string_view title, std::string_view itemName,
                       std::string_view iconType);

private:
    void OnEnable() override;

    engine::Ref<engine::Image> Image_icon;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_mes;
};

}  // namespace quillmere::popups
