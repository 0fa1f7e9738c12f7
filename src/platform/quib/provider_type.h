#pragma once

#include "engine/base/enum_names.h"

namespace quillmere::quib::AuthV4 {

/// A way to sign in. APPLE is the game-centre account, SIGNIN_APPLE the Apple id.
QM_ENUM(ProviderType, GUEST = 0, QUIB = 1, FACEBOOK = 2, GOOGLE = 3, QQ = 4, VK = 6, WECHAT = 7,
        APPLE = 8, SIGNIN_APPLE = 9, LINE = 10, WEVERSE = 12, GOOGLE_PLAY_GAMES = 14, HUAWEI = 15,
        STEAM = 18, X = 19, TELEGRAM = 20, CUSTOM = 98, AUTO = 99);

}  // namespace quillmere::quib::AuthV4
