#pragma once

#include <cstdint>

namespace quillmere::core {

/// The developer panel, where a developer run has one.
class QaPanelPort {
public:
    virtual ~QaPanelPort() = default;

    /// The game server has answered a login for this user.
    virtual void LoggedIn(std::int64_t userSeq) = 0;
};

}  // namespace quillmere::core
