#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere::net {

/// Whether the game may send its requests on to `named`, an address that an answer from `asked`
/// gives: what came over https never leads to plain http, unless to this machine.
bool MayFollow(std::string_view asked, std::string_view named);

/// An answer's address that `MayFollow` refuses.
class RefusedAddress : public std::runtime_error {
public:
    RefusedAddress(std::string_view asked, std::string_view named);
};

/// `named`, or throws RefusedAddress.
std::string Follow(std::string_view asked, std::string_view named);

}  // namespace quillmere::net
