#include "session/delivery/base_data.h"

#include "core/ports/ports.h"
#include "core/ports/saved_games_port.h"
#include "core/ports/story_tables_port.h"
#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/base/format.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/event_state.h"

namespace quillmere::session {
namespace {

using core::Prefs;
using core::SecurityPlayerPrefs;

constexpr char kUseTitleRecommend[] = "USE_TITLE_RECOMMEND";
constexpr int kTitleNumbers = 100;
constexpr int kFactorNotSet = 999;

void ResetSavedStories() {
    for (int title = 0; title < kTitleNumbers; ++title) {
        Prefs::SetString(engine::Format("{0}_{1}", Prefs::CURRENT_STORY_INFO, title), "");
        SecurityPlayerPrefs::SetInt(engine::Format("InteractionGameFactor_{0}", title),
                                    kFactorNotSet);
    }
    Prefs::Save();
    core::Port<core::SavedGamesPort>().ResetSaveData();
}

}  // namespace

bool BaseData::USE_TITLE_RECOMMEND() {
    return SecurityPlayerPrefs::GetBool(kUseTitleRecommend, true);
}

void BaseData::SetUseTitleRecommend(bool use) {
    SecurityPlayerPrefs::SetBool(kUseTitleRecommend, use);
}

void BaseData::Reset() {
    ResetSavedStories();

    auto& store = CacheDataManager::Instance();
    store.LeaveTitle();
    store.userData()->ClearUserTitleItemData();
    store.userData()->UniqueFactorReset();
    store.userData()->ClearTitleProgress();
    if (auto* tables = core::FindPort<core::StoryTablesPort>()) tables->ResetTitleTables();
    store.Events().ResetConnectionData();
    store.Events().ResetMissionEventData();
}

}  // namespace quillmere::session
