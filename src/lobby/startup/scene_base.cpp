#include "lobby/startup/scene_base.h"

#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ui_manager_base.h"
#include "core/words/banned_word_helper.h"
#include "engine/io/bundle_cache.h"
#include "engine/io/preferences.h"
#include "engine/scene/schema.h"
#include "session/cache_data_manager.h"
#include "story/tables/managers/xml_table_manager.h"
#include "ui/text/text_container.h"
#include "ui/text/toast.h"

namespace quillmere::lobby {

using namespace engine;
using core::Prefs;
using core::UIControlManager;

QM_COMPONENT(SceneBase);

void SceneBase::OnCreate() {
    Debug::LogFormat("[System] Current Language : {0}",
                     EnumName(session::CacheDataManager::Instance().language()));
    core::PrepareDevice(*this);
}

void SceneBase::OnStart() {
    StartTask(Start());
}

Task<> SceneBase::Start() {
    if (Prefs::GetBool(Prefs::CACHE_CLEAR, true)) {
        // Preferences made again after damage do not make this the first start.
        if (!engine::Preferences::Current().WasSetAside()) BundleCache::Clear();
        Prefs::SetBool(Prefs::CACHE_CLEAR, false);
    }
    UIControlManager::Instance().ShowIndicator(false);
    co_await Seconds(0.1);

    co_await ui::TextContainer::instance()->Load("system");
    engine::Preferences::Current().SetOnCannotSave([](engine::PreferenceStore::CannotSave why) {
        const bool damaged = why == engine::PreferenceStore::CannotSave::Damaged;
        ui::Toast(damaged ? "{storage_remade}" : "{storage_cannot_save}");
    });
    core::BannedWordHelper::Initialize();
    tables::XMLTableManager::Instance().NetworkDescTableInit();

    UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_REPLACE,
                                           Enums::Scene::Scene_Logo, Enums::SceneAniType::FadeInOut,
                                           "000000");
}

void SceneBase::OnApplicationQuit() {
    Prefs::SetBool(Prefs::IS_FIRST_RUN, false);
}

}  // namespace quillmere::lobby
