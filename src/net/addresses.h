#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "net/answer.h"

namespace quillmere::net {

/// Whether the game may send its requests on to `named`, an address that an answer from `asked`
/// gives: what came over https never leads to plain http, unless to this machine.
bool MayFollow(std::string_view asked, std::string_view named);

/// An answer's address that `MayFollow` refuses. It names the member, not the address, which is
/// the answer's to tell.
class RefusedAddress : public std::runtime_error {
public:
    RefusedAddress(std::string_view asked, const Answer& named);
};

/// The address that the member `named` of the answer from `asked` holds, or throws RefusedAddress.
std::string Follow(std::string_view asked, const Answer& named);

}  // namespace quillmere::net
