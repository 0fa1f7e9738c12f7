/*
 * Readies the story's popups and hands their objects to OpenPopup, which notes the scene on top
 * before the base class does the opening. AddToBackLog reaches the same back-log through
 * Scene_Story's static manager, so its callers need no reference to the manager. The scene root at
 * the end puts a question in front of leaving, and only a yes goes on to the title's start data.
 */
#include "story/classic/overlays/story_popup_manager.h"

#include "engine/scene/schema.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "story/classic/popups/popup_change_name.h"
#include "story/classic/popups/popup_costume.h"
#include "story/classic/popups/popup_title_info.h"
#include "story/classic/scene_story.h"
#include "ui/text/text_translator.h"

namespace quillmere::classic {

using namespace engine;

QM_COMPONENT(StoryPopupManager);
QM_COMPONENT(BCStoryScene);

void StoryPopupManager::Describe(Schema<StoryPopupManager>& s) {
    s.Base<PopupManager>();
    QM_FIELD(Popup_BackLog);
    QM_FIELD(Popup_Costume);
    QM_FIELD(Popup_TitleInfo);
    QM_FIELD(Popup_ChangeName);
    QM_METHOD(OpenPopupCostume);
    QM_METHOD(OpenPopupTitleInfo);
}

Ref<core::UILayer> StoryPopupManager::OpenPopup(Ref<Object> popupObj, CALLBACK callback,
                                                std::any data) {
    // With no scene on top, currentScene keeps its earlier value instead of becoming null.
    if (const auto scene = core::BCSceneManager::Instance().TopScene()) currentScene = scene;
    return PopupManager::OpenPopup(std::move(popupObj), std::move(callback), std::move(data));
}

void StoryPopupManager::OpenPopupBackLog() {
    OpenPopup(Popup_BackLog->GetObject());
    Popup_BackLog->ResetScroll();
}

void StoryPopupManager::OpenPopupCostume() {
    // Initialize is a task that is started but not awaited, so the popup opens without waiting for
    // it to finish.
    StartTask(Popup_Costume->Initialize());
    OpenPopup(Popup_Costume->GetObject());
}

void StoryPopupManager::OpenPopupTitleInfo(int page) {
    Popup_TitleInfo->Initialize();
    Popup_TitleInfo->SetPopup(page);
    OpenPopup(Popup_TitleInfo->GetObject());
}

void StoryPopupManager::OpenPopupChangeName(
    std::shared_ptr<records::CharacterServerTable> character,
    Enums::eStoryCharacterNameType nameType) {
    Popup_ChangeName->SetPopup(std::move(character), nameType);
    OpenPopup(Popup_ChangeName->GetObject());
}

void AddToBackLog(PopupBackLog::LogType logType, const PopupBackLog::LogInfo& logInfo) {
    // With no manager the entry is dropped silently.
    if (const auto popups = *Scene_Story::mStoryPopupManager) {
        popups->Popup_BackLog->CreateLog(logType, logInfo);
    }
}

void BCStoryScene::Describe(Schema<BCStoryScene>& s) {
    s.Base<BCScene>();
}

void BCStoryScene::EndScene() {
    popups::BasePopupManager::Instance().OpenBasicMesPopup(
        ui::TextTranslator::Translate("{Text_mes_72}"), Enums::ButtonType::two,
        [](core::PopupRespond respond, const std::any&) {
            // Any other answer, not just a no, leaves the story as it is.
            if (respond != core::PopupRespond::YES) return;
            lobby::TitleStartManager::Instance().PlayInfoData(
                session::CacheDataManager::Instance().seqTitle, false, Enums::MoveType::None);
        });
}

}  // namespace quillmere::classic
