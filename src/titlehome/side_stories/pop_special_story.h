#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/scene/ui_layer.h"

namespace quillmere::engine {
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::lobby {
class PreTitleInfo;
}

namespace quillmere::titlehome {

/// The older title-info popup: the title's introduction and how it is played on two tabs, and
/// its prologue. Its tabs are drawn plain again whenever its info panel is hidden.
class PopSpecialStory final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopSpecialStory>& s);

    /// Dispatches on the pressed button's name.
    void OnClick(engine::Ref<engine::Object> button);
    void OpenTitleInfo(const std::string& type);
    void BtnUIReset();

private:
    void OnStart() override;

    engine::Ref<engine::Object> Prologue_Btn;
    engine::Ref<lobby::PreTitleInfo> mTitleInfo;
    std::vector<engine::Ref<engine::Text>> Text_Name;
    std::vector<engine::Ref<engine::Image>> Image_line;
    /// [0] plain, [1] selected.
    std::vector<std::shared_ptr<engine::Sprite>> sp_line;
};

}  // namespace quillmere::titlehome
