#pragma once

#include <string>

#include "core/singleton.h"
#include "net/result.h"

namespace quillmere::net {

/// The account link and the older session check. Only status OK is a success here.
class NetworkLogin final : public core::Singleton<NetworkLogin> {
public:
    /// Tells the server which sign-in providers are linked, and yields its message. A refusal is
    /// shown.
    Call<std::string> UserLoginLink(std::string id, Completion<std::string> callback = {});
    /// A refusal leads to the intro.
    Call<> _CheckSession(Completion<> callback = {});
};

}  // namespace quillmere::net
