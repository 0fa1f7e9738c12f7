#pragma once

namespace quillmere::session {

/// The saved state that belongs to one account.
class BaseData {
public:
    /// True until the player closes the title recommendation.
    static bool USE_TITLE_RECOMMEND();
    static void SetUseTitleRecommend(bool use);

    /// Forgets all story progress kept on the device: for signing out or changing the account.
    static void Reset();
};

}  // namespace quillmere::session
