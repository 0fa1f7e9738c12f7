#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/call_back_manager.h"
#include "core/scene/ui_layer.h"

namespace quillmere::engine {
class Button;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::session {

/// One title's row in the deletion popup.
class PreResDelete final : public engine::Component {
public:
    static void Describe(engine::Schema<PreResDelete>& s);

    void ResDeleteSetting(const std::string& nameId, const std::string& size, int seqTitle,
                          CallBackManager::CallBackDeleteCheck callBack);
    void OnClick();

private:
    void OnDisable() override { mCheck = false; }

    engine::Ref<engine::Text> Text_Title;
    engine::Ref<engine::Text> Text_Size;
    engine::Ref<engine::Object> mDeleteCheck;
    CallBackManager::CallBackDeleteCheck mCheckCallBack;
    bool mCheck = false;
    int mSeqtitle = 0;
};

/// Shows how much each title's bundles take, and deletes those of the chosen titles.
class PopupResDelete final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupResDelete>& s);

    /// Selects or deselects a title. False when no more can be selected.
    bool DeleteCheck(int seqTitle, bool check);
    void OnClick();

private:
    void OnEnable() override;
    void Refresh();
    engine::Task<> BuildList();
    engine::Ref<PreResDelete> RowAt(int index);
    void UpdateDeleteButton();
    engine::Task<> DeleteSelected();

    engine::Ref<engine::Button> btnDelete;
    /// The button's disabled look, then its enabled one.
    std::vector<std::shared_ptr<engine::Sprite>> sp_Delete;
    engine::Ref<engine::Text> Text_Size_All;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mEmptyNote;
    std::vector<int> mDeleteList;
    engine::TaskHandle mListing;
    engine::TaskHandle mDeleting;
};

}  // namespace quillmere::session
