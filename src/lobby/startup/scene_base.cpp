/*
 * Runs the start of the game as one task: it checks the storage, clears the bundle cache where
 * needed, loads texts and tables, and changes to the logo scene. The order matters, since
 * preferences and cache are touched only after StorageReady has passed, and messages need the
 * "system" texts first. If the player gives up on the storage problem, the task ends before any of
 * that.
 */
#include "lobby/startup/scene_base.h"

#include "core/debug.h"
#include "core/ports/ports.h"
#include "core/ports/storage_port.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ui_manager_base.h"
#include "core/words/banned_word_helper.h"
#include "engine/io/bundle_cache.h"
#include "engine/io/preferences.h"
#include "engine/scene/schema.h"
#include "popups/basic/retry_or_leave.h"
#include "session/cache_data_manager.h"
#include "story/tables/managers/xml_table_manager.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"

namespace quillmere::lobby {

using namespace engine;
using core::Prefs;
using core::UIControlManager;

QM_COMPONENT(SceneBase);

namespace {

using Problem = core::StoragePort::Problem;

}  // namespace

void SceneBase::OnCreate() {
    Debug::LogFormat("[System] Current Language : {0}",
                     EnumName(session::CacheDataManager::Instance().language()));
    core::PrepareDevice(*this);
}

void SceneBase::OnStart() {
    StartTask(Start());
}

Task<> SceneBase::Start() {
    if (!co_await StorageReady()) co_return;
    // A missing flag reads as true, so a fresh install clears the cache once. The flag is then
    // written as false even when the clearing was skipped, and later starts pass this by.
    if (Prefs::GetBool(Prefs::CACHE_CLEAR, true)) {
        // Preferences made again after damage do not make this the first start.
        if (!engine::Preferences::Current().WasSetAside()) BundleCache::Clear();
        Prefs::SetBool(Prefs::CACHE_CLEAR, false);
    }
    UIControlManager::Instance().ShowIndicator(false);
    co_await Seconds(0.1);

    co_await ui::TextContainer::instance()->Load("system");
    // Set only after the "system" texts are loaded, because both messages are keys into them.
    // Damage that made the preferences anew is told apart from a plain failure to write.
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

Task<bool> SceneBase::StorageReady() {
    auto* storage = core::FindPort<core::StoragePort>();
    // A platform without a storage port counts as having no problem. It returns just below, so the
    // loop never reaches a null storage.
    Problem problem = storage ? storage->Check() : Problem::None;
    if (problem == Problem::None) co_return true;
    // Its texts come with the game, not from the folder.
    co_await ui::TextContainer::instance()->Load("system");
    // Each retry checks afresh, and the message follows the problem found then, which may differ
    // from the one before.
    for (; problem != Problem::None; problem = storage->Check()) {
        const bool again = co_await popups::RetryOrLeave(
            ui::TextTranslator::Translate(core::StoragePort::MessageOf(problem)),
            ui::TextTranslator::Translate("{storage_start_quit}"));
        if (!again) {
            // The quit is only requested; the false result is what stops Start from going on in
            // the meantime.
            World::Current().RequestQuit();
            co_return false;
        }
    }
    co_return true;
}

void SceneBase::OnApplicationQuit() {
    // Written at the end of the run and not at its start, so that code running in between can
    // still read this as the first run.
    Prefs::SetBool(Prefs::IS_FIRST_RUN, false);
}

}  // namespace quillmere::lobby
