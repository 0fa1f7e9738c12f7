/*
 * Small services that several screens share, built on the title cache, the popup manager and the
 * server request for favourites. They keep no state of their own: each call looks its title up
 * anew, so a title the cache does not know shares nothing and counts as no favourite.
 */
#include "lobby/lobby_helpers.h"

#include "core/scene/ui_layer.h"
#include "core/util/ugui_util.h"
#include "engine/base/log.h"
#include "engine/scene/assets.h"
#include "net/network_manager.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "story/commands/inserts/illust_obj.h"
#include "ui/text/toast.h"

namespace quillmere::lobby {

using namespace engine;
using session::CacheDataManager;

namespace {

std::string Localized(const std::string& id) {
    return CacheDataManager::Instance().GetLocalizationData(id);
}

}  // namespace

void AppShare(int seqTitle) {
    if (const auto title = CacheDataManager::Instance().GetTitleData(seqTitle)) {
        platform::QUIBManager::shared().ShowShare(Localized(title->localization_share), "");
    }
}

void OpenIllust(std::string tempPath, Ref<Object> illust) {
    const auto viewer =
        popups::BasePopupManager::Instance().OpenPopup(Assets::FindTemplate("lobby/IllustViewer"));
    const auto shown = UGUIUtil::AddChild(viewer->GetObject().Find("IllustContent"), illust);
    // Switched on explicitly, so that an illustration whose template is kept inactive still shows.
    shown->SetActive(true);
    if (const auto picture = shown->GetComponent<commands::IllustObj>()) {
        picture->Initialize(std::move(tempPath));
    }
}

bool GetFavorite(int seqTitle) {
    const auto title = CacheDataManager::Instance().GetTitleData(seqTitle);
    return title && title->favorite_yn > 0;
}

void SetFavorite(int seqTitle, bool onOff, CallBackManager::CallBackBool callBack) {
    // The new state is read from the server's answer, not from `onOff`: if true was asked for and
    // the answer says 0, the callback gets false and no toast appears. The callback runs before
    // the toast, and the toast does not depend on there being one.
    net::NetworkManager::Instance().UserFavoriteAction(
        seqTitle, onOff, [callBack = std::move(callBack)](const auto& answer) {
            if (!answer) return;
            const bool isFavorite = answer.value->isFavorite > 0;
            if (callBack) callBack(isFavorite);
            if (!isFavorite) return;
            ui::Toast("{Text_mes_18}");
        });
}

}  // namespace quillmere::lobby
