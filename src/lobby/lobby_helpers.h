#pragma once

#include <cstdint>
#include <string>

#include "core/call_back_manager.h"
#include "engine/scene/fwd.h"

namespace quillmere::records {
struct GiftData;
}

/// What the lobby, the prologue, the reward popups and the title home share. The icons of rewards
/// are `UIControlManager::GetGiftReward`.
namespace quillmere::lobby {

/// Whatever the catalogue does not know stays empty.
struct RewardText {
    std::string name;
    std::string mes;
    std::string imageName;
};

/// The two lines of a row of the gift box.
RewardText GetGiftListText(const records::GiftData& gift);
/// The title's name, the description and the icon's name of an item.
RewardText GetRewardText(std::int64_t item_info_id);

/// Opens the platform's share sheet with the title's share text.
void AppShare(int seqTitle);
/// Shows a copy of the template `illust` on the whole screen. The bundle at `tempPath` goes when
/// the viewer is closed.
void OpenIllust(std::string tempPath, engine::Ref<engine::Object> illust);

bool GetFavorite(int seqTitle);
/// The callback gets the new state, and is not called when the request fails.
void SetFavorite(int seqTitle, bool onOff, CallBackManager::CallBackBool callBack);

}  // namespace quillmere::lobby
