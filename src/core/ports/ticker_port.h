#pragma once

#include <string>

namespace quillmere::core {

/// What the server's answers tell the ticker notices.
class TickerPort {
public:
    virtual ~TickerPort() = default;

    /// Asks for the notices again when the key is not the stored one.
    virtual void NoticeGmsCheck(const std::string& key) = 0;
};

}  // namespace quillmere::core
