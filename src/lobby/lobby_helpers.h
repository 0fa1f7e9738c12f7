#pragma once

#include <cstdint>
#include <string>

#include "core/call_back_manager.h"
#include "engine/scene/fwd.h"

/// What the lobby, the prologue, the reward popups and the title home share. The icons of rewards
/// are `UIControlManager::GetGiftReward`, and their words `popups/reward_text.h`.
namespace quillmere::lobby {

/// Opens the platform's share sheet with the title's share text.
void AppShare(int seqTitle);
/// Shows a copy of the template `illust` on the whole screen. The bundle at `tempPath` goes when
/// the viewer is closed.
void OpenIllust(std::string tempPath, engine::Ref<engine::Object> illust);

bool GetFavorite(int seqTitle);
/// The callback gets the new state, and is not called when the request fails.
void SetFavorite(int seqTitle, bool onOff, CallBackManager::CallBackBool callBack);

}  // namespace quillmere::lobby
