#pragma once

#include <string>
#include <string_view>

namespace quillmere::session {

/// The name under which a download is stored. It comes from the server and may be unsafe.
inline std::string LastSegment(std::string_view address) {
    return std::string(address.substr(address.rfind('/') + 1));
}

}  // namespace quillmere::session
