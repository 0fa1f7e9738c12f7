#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::engine {

/// An address as the transfers read it: what they would connect to, not what its text starts with.
struct Url {
    std::string scheme;  ///< Lower case.
    /// Lower case, without an IPv6 address's brackets; numeric IPv4 forms are written out in full
    /// ("127.1" is "127.0.0.1"). A trailing dot stays: the transfers look such a name up in DNS,
    /// and the answer may be any machine.
    std::string host;
    int port = 0;  ///< The scheme's own when the address names none.
};

/// Nothing when the transfers could not use the text as a whole address.
std::optional<Url> ParseUrl(std::string_view text);

/// Whether the address reaches this machine, which may be spoken to in plain http.
bool IsLoopback(const Url& url);
bool IsHttps(const Url& url);

/// Both on the address's text; a text that is no address is neither.
bool IsLoopbackUrl(std::string_view text);
bool IsHttpsUrl(std::string_view text);

}  // namespace quillmere::engine
