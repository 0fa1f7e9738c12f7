#pragma once

#include <memory>

#include "core/enums.h"
#include "core/scene/bc_scene.h"
#include "core/scene/popup_manager.h"
#include "story/classic/overlays/popup_back_log.h"

namespace quillmere::records {
struct CharacterServerTable;
}

namespace quillmere::classic {

class PopupChangeName;
class PopupCostume;
class PopupTitleInfo;

/// Opens the story scene's own popups.
class StoryPopupManager final : public core::PopupManager {
public:
    static void Describe(engine::Schema<StoryPopupManager>& s);

    engine::Ref<core::UILayer> OpenPopup(engine::Ref<engine::Object> popupObj,
                                         CALLBACK callback = {}, std::any data = {}) override;
    void OpenPopupBackLog();
    void OpenPopupCostume();
    /// `page` is a `PopupTitleInfo::Page`.
    void OpenPopupTitleInfo(int page);
    void OpenPopupChangeName(std::shared_ptr<records::CharacterServerTable> character,
                             Enums::eStoryCharacterNameType nameType);

    engine::Ref<PopupBackLog> Popup_BackLog;
    engine::Ref<PopupCostume> Popup_Costume;
    engine::Ref<PopupTitleInfo> Popup_TitleInfo;
    engine::Ref<PopupChangeName> Popup_ChangeName;
};

/// Writes into the running story's back-log, if there is one.
void AddToBackLog(PopupBackLog::LogType logType, const PopupBackLog::LogInfo& logInfo);

/// The story scene's root: its back key asks before leaving.
class BCStoryScene final : public core::BCScene {
public:
    static void Describe(engine::Schema<BCStoryScene>& s);
    void EndScene() override;
};

}  // namespace quillmere::classic
