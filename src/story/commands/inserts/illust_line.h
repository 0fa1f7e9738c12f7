#pragma once

#include <map>
#include <string>

#include "story/classic/story_event.h"
#include "story/commands/inserts/illust_obj.h"

namespace quillmere::commands {

/// Row A012: a full-screen illustration of the bundles. It opens, stays while the story goes on
/// over it, and closes when the story leaves it. The row may also collect it for the gallery.
class IllustLine final : public classic::StoryEvent, public IllustOwner {
public:
    static void Describe(engine::Schema<IllustLine>& s);

    void Initialize() override { mIllustScriptTable = nullptr; }
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<IllustObj> GetIllustObj(const std::string& name);
    void UI_On() override;
    /// For a button of the template: the illustration's next step.
    void EndBtnFunc();

    engine::Ref<IllustObj> Current() const { return mCurrentIllustObj; }

private:
    engine::Task<> CloseIllust();
    void Collect(const tables::ScriptTable& row);

    engine::Ref<engine::Object> mInstantiateParent;
    std::map<std::string, engine::Ref<IllustObj>> mIllustDic;
    engine::Ref<IllustObj> mCurrentIllustObj;
    classic::ScriptRow mIllustScriptTable;
    bool mIllustIdleFlag = false;
};

}  // namespace quillmere::commands
