#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "story/action/action.h"
#include "story/action/texts/line_overlays.h"
#include "story/commands/inserts/illust_obj.h"

namespace quillmere::engine {
class Text;
}
namespace quillmere::commands {
class Minicut;
}

namespace quillmere::action {

/// An illustration over the stage ("SA_15": its template, a message, "true" to add it to the
/// reader's collection). Narration or a bubble may come over it, and the camera may move.
class Take_Illust final : public Action, public commands::IllustOwner {
public:
    static void Describe(engine::Schema<Take_Illust>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    void SkipStartAction(const Script& currentScript) override;
    void SkipEndAction(const Script& nextScript) override;
    engine::Task<> Restore(const Data_Game& saved, const Script& startScript) override;

    /// Shows the illustration of an "SA_15" value, and waits for its opening the first time.
    engine::Task<> SetIllust(std::string param);
    void UI_On() override;

private:
    std::map<std::string, engine::Ref<commands::IllustObj>> mIllustDic;
    engine::Ref<commands::IllustObj> mCurrentIllust;
    std::string mIllustName;
    std::string mGetMent;
    bool mGet = false;
    bool mIllustIdleFlag = false;
    LineOverlays mOverlays;
};

/// A mini-cut over the stage ("SA_20"), with text labels laid over it ("SA_44": text, size, x, y,
/// alignment, RRGGBB), which "SA_29" "1" clears first.
class Take_Minicut final : public Action {
public:
    static void Describe(engine::Schema<Take_Minicut>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    void SkipStartAction(const Script& currentScript) override;
    void SkipEndAction(const Script& nextScript) override;
    engine::Task<> Restore(const Data_Game& saved, const Script& startScript) override;

    /// Shows the mini-cut with the labels of an "SA_44" value, and waits while it plays in.
    engine::Task<> SetMinicut(std::string minicutName, std::string textParam);
    void SetText(const std::string& textInfo, engine::Ref<engine::Object> parent);
    void ResetText();

    engine::Ref<commands::Minicut> Current() const { return mCurrentMinicut; }

private:
    std::map<std::string, engine::Ref<commands::Minicut>> mMinicutDic;
    engine::Ref<commands::Minicut> mCurrentMinicut;
    std::optional<engine::Font> mFont;
    std::vector<engine::Ref<engine::Text>> mTexts;
    LineOverlays mOverlays;
};

}  // namespace quillmere::action
