#pragma once

#include <string_view>

#include "core/scene/ui_layer.h"
#include "engine/base/event.h"

namespace quillmere::engine {
class ScrollView;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// The current title's introduction, or how it is played. Its template is "Popup_TitleInfo".
class PreTitleInfo final : public core::UILayer {
public:
    static void Describe(engine::Schema<PreTitleInfo>& s);

    /// "Button_intro" gives the introduction, and any other name the instructions.
    void InfoSetting(std::string_view buttonName);
    void OnClick() { CallBackEndLayer(); }

    /// Raised when the panel is hidden, for the popup named by `mPopSpecialStory` that shows it.
    engine::Event<> hidden;

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Object> mPopSpecialStory;
    engine::Ref<engine::Object> mTitle_Thumnil;
    engine::Ref<engine::Object> mTitle_Text;
    engine::Ref<engine::Object> mOriginal;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_Title;
    engine::Ref<engine::Text> Text_original;
    engine::Ref<engine::Text> Text_Summary;
    /// Which of the two heads shows: the ornamented one, or the plain text.
    bool New = true;
};

}  // namespace quillmere::lobby
