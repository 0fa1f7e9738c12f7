#pragma once

#include "story/action/dialog/text_box_base.h"

namespace quillmere::action {

/// The plain balloon, shifted towards its talker.
class TextBox_DialogNormal final : public DialogBalloon {
public:
    static void Describe(engine::Schema<TextBox_DialogNormal>& s);

    /// `etc` is the talker's side: -1, 0 or 1.
    engine::Task<> SetDialog(std::string script, std::string name, int talker,
                             TextBoxState dialogType, std::vector<std::string> etc) override;
    void ResetDialog() override;

private:
    static constexpr int kNoSide = 999;

    engine::Ref<engine::Object> mRectTrans;
    int mCurrentDir = kNoSide;
};

}  // namespace quillmere::action
