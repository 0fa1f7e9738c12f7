/*
 * Connects the core layer to the modules that serve it: core code knows interfaces, and here each
 * gets a default-made object from popups, lobby, action, classic, tables, quib or qa. Both
 * functions work on the current world, so one has to be current when they are called, and a port
 * has to be installed before core code asks for it.
 */
#include "app/wiring.h"

#include "core/ports/ports.h"
#include "lobby/shop/in_app_manager.h"
#include "lobby/title/title_start_manager.h"
#include "platform/quib/service_analytics.h"
#include "popups/service_popups.h"
#include "qa/qa_admin.h"
#include "standin/sdk/sdk.h"
#include "story/action/action_ports.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/service_shake.h"
#include "story/tables/loaded_story_tables.h"

namespace quillmere::app {

void WirePorts() {
    standin::Sdk::Install();
    core::InstallPort<core::PopupPort>(std::make_shared<popups::ServicePopups>());
    core::InstallPort<core::TitleEntryPort>(std::make_shared<lobby::ServiceTitleEntry>());
    core::InstallPort<core::TickerPort>(std::make_shared<popups::ServiceTicker>());
    core::InstallPort<core::ActionStoryPort>(std::make_shared<action::RunningStory>());
    core::InstallPort<core::SavedGamesPort>(std::make_shared<action::SavedGames>());
    core::InstallPort<core::ActionCharactersPort>(std::make_shared<action::TitleCharacters>());
    core::InstallPort<core::CameraShakePort>(std::make_shared<classic::ServiceShake>());
    core::InstallPort<core::StoryTablesPort>(std::make_shared<tables::LoadedStoryTables>());
    core::InstallPort<core::AnalyticsPort>(std::make_shared<quib::ServiceAnalytics>());
    core::InstallPort<core::ShopPort>(std::make_shared<lobby::ServiceShop>());
}

// Kept apart from WirePorts so that a run without the panel can leave this port without a
// provider.
void WireQaPanel() {
    core::InstallPort<core::QaPanelPort>(std::make_shared<qa::ServiceQaPanel>());
}

}  // namespace quillmere::app
