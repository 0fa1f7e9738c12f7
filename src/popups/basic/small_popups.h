#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"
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

/// Asks before a story goes back to a chapter, or starts over.
class PopResetReturn final : public engine::Component {
public:
    static void Describe(engine::Schema<PopResetReturn>& s);

    void PopSetting(Enums::ReturnType type);

private:
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Text> Text_btnNo;
    engine::Ref<engine::Text> Text_btnYes;
};

/// Offers a hint for a video, and the title's hint package when it has one.
class PopChoiceHint final : public engine::Component {
public:
    static void Describe(engine::Schema<PopChoiceHint>& s);

    void PopChoiceHintSetting(bool btnProduct) { mBtnProduct->SetActive(btnProduct); }

private:
    engine::Ref<engine::Object> mBtnProduct;
};

/// Says, in the language that is being changed to, that the game must be started again.
class PopServerChange final : public engine::Component {
public:
    static void Describe(engine::Schema<PopServerChange>& s);

private:
    void OnEnable() override;
    void OnClick();

    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Text> Text_btn;
};

}  // namespace quillmere::popups
